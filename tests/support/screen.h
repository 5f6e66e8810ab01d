// Looking at the screen in tests: pictures drawn by the test itself, where
// a text's glyphs lie, counts of a colour, comparisons of regions that say
// in words where two screens differ, and small regions as text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colours.h"
#include "platform/graphics.h"

namespace testing_support {

// A screen drawn by the test itself, for comparing.
inline platform::Graphics Drawn(const std::function<void(platform::Graphics&)>& draw) {
  platform::Graphics g;
  draw(g);
  return g;
}

// Text in the default font at a size and colour, as the game draws it.
inline void Text(platform::Graphics& g, int x, int y, int size, int colour, std::string_view cp437) {
  g.SetColor(colour);
  g.SetTextStyle(0, 0, size);
  g.OutTextXY(x, y, cp437);
}

// Where a text's glyphs set pixels: drawn alone, in white, on a fresh screen.
inline platform::Graphics TextMask(int x, int y, int size, std::string_view cp437) {
  return Drawn([&](platform::Graphics& g) { Text(g, x, y, size, platform::colour::kWhite, cp437); });
}

// Pixels of `colour` in an inclusive rectangle, and on the whole screen.
inline int CountColour(const platform::Graphics& g, int x0, int y0, int x1, int y1, int colour) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += g.GetPixel(x, y) == colour;
  return n;
}
inline int CountColour(const platform::Graphics& g, int colour) {
  return CountColour(g, 0, 0, platform::kScreenWidth - 1, platform::kScreenHeight - 1, colour);
}

// Compares a rectangle of two screens; reports how many pixels differ and
// where the first of them are.
inline ::testing::AssertionResult SameRegion(const platform::Graphics& actual, const platform::Graphics& expected,
                                             int left, int top, int right, int bottom) {
  int differ = 0;
  std::ostringstream first;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (actual.GetPixel(x, y) != expected.GetPixel(x, y) && differ++ < 20)
        first << " (" << x << ", " << y << ") is " << actual.GetPixel(x, y) << " not " << expected.GetPixel(x, y)
              << ";";
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " pixels differ in (" << left << ", " << top << ")-(" << right
                                       << ", " << bottom << "):" << first.str();
}

// Inclusive pixel ranges, as the course geometry is described.
struct Rect {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The screen holds `colour` exactly on the union of the rectangles and 0
// everywhere else.
inline ::testing::AssertionResult CoversExactly(const platform::Graphics& g, int colour,
                                                const std::vector<Rect>& rects) {
  std::ostringstream out;
  int wrong = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      bool inside = false;
      for (const Rect& r : rects) inside = inside || r.Contains(x, y);
      const int want = inside ? colour : 0;
      const int got = g.GetPixel(x, y);
      if (got != want && ++wrong <= 8) out << " (" << x << ", " << y << ") is " << got << " not " << want << ";";
    }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ:" << out.str();
}

// A region as text, one line per row: '.' for `blank`, '#' for anything
// else; and the same drawn by hand, a string per row.
inline std::string RegionText(const platform::Graphics& g, int x0, int y0, int w, int h, int blank = 0) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) out += g.GetPixel(x, y) == blank ? '.' : '#';
    out += '\n';
  }
  return out;
}
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) out += std::string(r) + '\n';
  return out;
}

// A region as text with one hex digit per colour index ('.' for 0).
inline std::string ColourText(const platform::Graphics& g, int x0, int y0, int w, int h) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const int c = g.GetPixel(x, y);
      out += c == 0 ? '.' : "0123456789ABCDEF"[c];
    }
    out += '\n';
  }
  return out;
}

}  // namespace testing_support
