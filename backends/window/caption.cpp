/*
 * Turns text into a block of ARGB pixels and finds it a place in a black bar. LayCaption converts
 * the note to code page 437, picks a bar and a scale, wraps the words to the columns that fit and
 * has PaintLines draw them. The conversion comes first because wrapping and painting count one
 * byte as one column, which UTF-8 would break.
 */
#include "backends/window/caption.h"

#include <algorithm>
#include <string>

#include "host/dos/cp437.h"
#include "host/dos/utf8.h"
#include "platform/font8x8.h"

namespace window {
namespace {

constexpr std::uint32_t kPaper = 0xFF000000;
constexpr int kFewestColumns = 8;

}  // namespace

// `columns` must be at least 1, since the cutting loop takes that many characters off a long word
// each turn. At 8 columns an 11-letter word gives a line of 8, and its last 3 letters start the
// next line, where a short word may still join them.
std::vector<std::string> Wrap(const std::string& text, int columns) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    i = end;
    if (word.empty()) break;
    while (static_cast<int>(word.size()) > columns) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.push_back(word.substr(0, columns));
      word.erase(0, columns);
    }
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string Cp437Text(std::string_view utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = host::NextUtf8(utf8, i);
    // A byte that does not decode is stepped over here and becomes one '?', so the loop moves on.
    if (!c) ++i;
    text += static_cast<char>(c ? host::Cp437FromUnicode(*c).value_or('?') : '?');
  }
  return text;
}

Caption PaintLines(const std::vector<InkedLine>& lines, int scale, int margin) {
  const int pitch = (kGlyph + kLineGap) * scale;
  std::size_t widest = 0;
  for (const auto& l : lines) widest = std::max(widest, l.cp437.size());
  Caption c;
  c.place.w = static_cast<int>(widest) * kGlyph * scale + 2 * margin;
  // The last line needs no gap below it: three lines at scale 2 with margin 8 take 3 * 20 - 4 + 16
  // = 72 pixels. With no lines the sum would go below zero, hence the max.
  c.place.h = std::max(0, static_cast<int>(lines.size()) * pitch - kLineGap * scale) + 2 * margin;
  c.argb.assign(static_cast<std::size_t>(c.place.w) * c.place.h, kPaper);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const InkedLine& line = lines[row];
    for (std::size_t col = 0; col < line.cp437.size(); ++col) {
      const auto& glyph = platform::kFont8x8[static_cast<std::uint8_t>(line.cp437[col])];
      const std::uint32_t ink = col < line.ink.size() ? line.ink[col] : kYellow;
      for (int gy = 0; gy < kGlyph; ++gy) {
        for (int gx = 0; gx < kGlyph; ++gx) {
          // The top bit is the glyph's leftmost pixel; clear bits leave the paper showing.
          if (!(glyph[gy] & (0x80 >> gx))) continue;
          for (int sy = 0; sy < scale; ++sy) {
            const int y = margin + static_cast<int>(row) * pitch + gy * scale + sy;
            const int x = margin + (static_cast<int>(col) * kGlyph + gx) * scale;
            std::fill_n(c.argb.begin() + static_cast<std::ptrdiff_t>(y) * c.place.w + x, scale, ink);
          }
        }
      }
    }
  }
  return c;
}

std::optional<Caption> LayCaption(std::string_view utf8, host::Size output, host::Rect picture) {
  // The note in code page 437, as the font has it.
  const std::string text = Cp437Text(utf8);
  if (text.empty()) return std::nullopt;

  const int side = picture.x;                                        // each side bar's width
  const int below = output.h - (picture.y + picture.h);              // the bottom bar's height
  const host::Rect bar = side >= below ? host::Rect{0, 0, side, output.h}
                                       : host::Rect{0, picture.y + picture.h, output.w, below};
  // As large as the screen suggests, smaller where the bar is narrow.
  int scale = std::clamp(output.h / 400, 1, 4), margin = 0, pitch = 0, columns = 0, rows = 0;
  // Stops at the largest scale that gives a usable bar. A side bar of 240 by 1080 starts at scale
  // 2 with margin 8, so 224 / 16 = 14 columns and 1068 / 20 = 53 rows. If even scale 1 fails,
  // scale ends at 0 and there is no caption.
  for (; scale >= 1; --scale) {
    margin = kGlyph * scale / 2;
    pitch = (kGlyph + kLineGap) * scale;
    columns = (bar.w - 2 * margin) / (kGlyph * scale);
    rows = (bar.h - 2 * margin + kLineGap * scale) / pitch;
    if (columns >= kFewestColumns && rows >= 1) break;
  }
  if (scale < 1) return std::nullopt;

  std::vector<std::string> lines = Wrap(text, columns);
  if (static_cast<int>(lines.size()) > rows) lines.resize(rows);
  std::vector<InkedLine> inked(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) inked[i].Add(lines[i], kYellow);
  Caption c = PaintLines(inked, scale);
  // The block was painted without a margin, so the inset from the bar's edge is added to its
  // place.
  c.place.x = bar.x + (side >= below ? margin : (bar.w - c.place.w) / 2);
  c.place.y = bar.y + margin;
  return c;
}

}  // namespace window
