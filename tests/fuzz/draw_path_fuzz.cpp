// DrawPath with any command string, start point, thickness and colour. Each
// piece's bar is worked out as a rectangle from the pen before it, and the
// screen must show exactly their union: nothing drawn outside the bars, no
// bar pixel missed, and nothing but the drawing colour.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "course/course.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;

[[noreturn]] void Fail(const char* what, int x = -1, int y = -1) {
  std::fprintf(stderr, "DrawPath: %s (%d, %d)\n", what, x, y);
  std::abort();
}

struct Box {
  long left, top, right, bottom;
};

// The pixels one command covers, as the wall table gives them; a negative
// length runs the same formulas, so the ends are put in order.
Box BarOf(char letter, const course::Pen& pen, long len, long n) {
  const long x = pen.X, y = pen.Y;
  switch (letter) {
    case 'U': return {x + 1, std::min(y - len, y), x + n, std::max(y - len, y)};
    case 'D': return {x, std::min(y + 1, y + len + 1), x + n - 1, std::max(y + 1, y + len + 1)};
    case 'L': return {std::min(x - len - 1, x), y + 1, std::max(x - len - 1, x), y + n};
    default: return {std::min(x, x + len), y + 1, std::max(x, x + len), y + n};
  }
}

bool Fits16(const Box& b) {
  const auto ok = [](long v) { return v >= INT16_MIN && v <= INT16_MAX; };
  return ok(b.left) && ok(b.top) && ok(b.right) && ok(b.bottom);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const auto start = [&](int i) { return static_cast<std::int16_t>(data[i] | (data[i + 1] << 8)); };
  const std::int16_t x = start(0), y = start(2);
  const std::uint8_t thickness = data[4];
  const int colour = 1 + data[5] % 15;
  // Longer than a counted text may be, so that the cut at 255 is exercised too.
  const std::string_view commands(reinterpret_cast<const char*>(data + 6), std::min<std::size_t>(size - 6, 300));

  static platform::Graphics gfx;
  gfx.InitGraph();
  gfx.SetColor(colour);
  game::GameState s;
  course::SetWallThickness(s, thickness);
  course::PenTrace trace;
  course::DrawPath(s, gfx, x, y, commands, &trace);

  const std::string_view used = commands.substr(0, std::min(commands.size(), course::kMaxCommandLength));
  if (trace.size() != (used.size() + 3) / 4) Fail("one pen position per four-character piece");

  // Where the bars lie, as far as they stay clear of the 16-bit wrap-around
  // (past it the old integers' arithmetic decides, and only the colour and
  // the bounds are checked).
  static std::vector<std::uint8_t> expected;
  expected.assign(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0);
  bool exact = true;
  course::Pen pen{x, y};
  for (std::size_t k = 0; k < trace.size(); ++k) {
    const std::string_view piece = used.substr(4 * k, 4);
    const char letter = piece[0];
    const bool command = letter == 'U' || letter == 'D' || letter == 'L' || letter == 'R';
    if (!command && !(trace[k] == pen)) Fail("a skipped piece moved the pen", trace[k].X, trace[k].Y);
    if (command && thickness > 0) {
      const long len = piece.size() > 1 ? course::ReadLength(piece.substr(1)) : 0;
      const Box b = BarOf(letter, pen, len, thickness);
      if (!Fits16(b)) {
        exact = false;
      } else {
        for (long row = std::max(b.top, 0L); row <= std::min(b.bottom, long{kScreenHeight - 1}); ++row)
          for (long col = std::max(b.left, 0L); col <= std::min(b.right, long{kScreenWidth - 1}); ++col)
            expected[static_cast<std::size_t>(row * kScreenWidth + col)] = 1;
      }
    }
    pen = trace[k];
  }

  const auto pixels = gfx.Pixels();
  for (int row = 0; row < kScreenHeight; ++row) {
    for (int col = 0; col < kScreenWidth; ++col) {
      const std::size_t i = static_cast<std::size_t>(row) * kScreenWidth + col;
      if (pixels[i] != 0 && pixels[i] != colour) Fail("a pixel in another colour", col, row);
      if (thickness == 0 && pixels[i] != 0) Fail("thickness 0 drew a pixel", col, row);
      if (exact && (pixels[i] != 0) != (expected[i] != 0))
        Fail(pixels[i] ? "a pixel outside every bar" : "a bar pixel left out", col, row);
    }
  }
  return 0;
}
