// The wall path language: a start point and a run of four-character
// commands ("U300L150D300R163"), each drawing one thick axis-parallel bar.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "course/course.h"

namespace course {
namespace {

// Pen and line arithmetic is 16-bit and wraps around, as the old integers
// did; the screen clips whatever lands outside it.
std::int16_t Wrap(int value) { return static_cast<std::int16_t>(value); }

int DigitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d < base ? d : -1;
}

// The length characters of a piece: everything after its letter.
int LengthOf(std::string_view piece) {
  return piece.size() > 1 ? ReadLength(piece.substr(1)) : 0;
}

}  // namespace

std::int16_t ReadLength(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return 0;  // no digits at all
  // A piece holds at most three length characters; the limits only keep
  // longer texts from overflowing: decimal within the 16-bit range,
  // hexadecimal within 16 bits (taken as the 16-bit pattern).
  const long limit = base == 16 ? 0xFFFF : (negative ? 32768 : 32767);
  long value = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i], base);
    if (d < 0) return 0;
    value = value * base + d;
    if (value > limit) return 0;
  }
  return Wrap(static_cast<int>(negative ? -value : value));
}

void SetWallThickness(game::GameState& s, std::uint8_t thickness) {
  s.WallThickness = thickness;
}

// Each direction has its own +1 and -1 terms; the course strings close their
// corners only with exactly these, so they must not be evened out.

void WallUp(const game::GameState& s, platform::Graphics& gfx, Pen& pen, std::string_view piece) {
  const int len = LengthOf(piece);
  // The bar starts one column right of the pen.
  for (int i = 1; i <= s.WallThickness; ++i)
    gfx.Line(Wrap(pen.X + i), Wrap(pen.Y - len), Wrap(pen.X + i), pen.Y);
  pen.Y = Wrap(pen.Y - len - 1);
}

void WallDown(const game::GameState& s, platform::Graphics& gfx, Pen& pen, std::string_view piece) {
  const int len = LengthOf(piece);
  // The bar starts in the pen's column and one row below it; the pen moves
  // down by the length only, not length + 1.
  for (int i = 1; i <= s.WallThickness; ++i)
    gfx.Line(Wrap(pen.X + i - 1), Wrap(pen.Y + 1), Wrap(pen.X + i - 1), Wrap(pen.Y + len + 1));
  pen.Y = Wrap(pen.Y + len);
}

void WallLeft(const game::GameState& s, platform::Graphics& gfx, Pen& pen, std::string_view piece) {
  const int len = LengthOf(piece);
  // Lines of length + 2 pixels, below the pen's row.
  for (int i = 1; i <= s.WallThickness; ++i)
    gfx.Line(Wrap(pen.X - len - 1), Wrap(pen.Y + i), pen.X, Wrap(pen.Y + i));
  pen.X = Wrap(pen.X - len - 1);
}

void WallRight(const game::GameState& s, platform::Graphics& gfx, Pen& pen, std::string_view piece) {
  const int len = LengthOf(piece);
  // Lines of length + 1 pixels, below the pen's row.
  for (int i = 1; i <= s.WallThickness; ++i)
    gfx.Line(pen.X, Wrap(pen.Y + i), Wrap(pen.X + len), Wrap(pen.Y + i));
  pen.X = Wrap(pen.X + len + 1);
}

void DrawPath(game::GameState& s, platform::Graphics& gfx, std::int16_t startX,
              std::int16_t startY, std::string_view commands, PenTrace* trace) {
  Pen pen{startX, startY};
  // A counted text keeps at most its first 255 characters.
  std::string_view rest = commands.substr(0, std::min(commands.size(), kMaxCommandLength));
  while (!rest.empty()) {
    // Pieces are cut every four characters whatever they hold: a stray
    // character shifts all later pieces, and nothing resynchronises.
    const std::string_view piece = rest.substr(0, 4);
    switch (rest.front()) {
      case 'U': WallUp(s, gfx, pen, piece); break;
      case 'D': WallDown(s, gfx, pen, piece); break;
      case 'L': WallLeft(s, gfx, pen, piece); break;
      case 'R': WallRight(s, gfx, pen, piece); break;
      default: break;  // not a command: the piece is skipped whole
    }
    rest.remove_prefix(piece.size());
    if (trace) trace->push_back(pen);
  }
}

}  // namespace course
