// Looking at the screen in tests: pictures drawn by the test itself, where
// a text's glyphs lie, counts of a colour, and comparisons of regions that
// say in words where two screens differ.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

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

// The pixels of a region that differ between two screens, listed for a
// reader (the first 20); empty when none does.
inline std::string RegionDiff(const platform::Graphics& a, const platform::Graphics& b, int x0, int y0, int x1,
                              int y1) {
  std::ostringstream out;
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y) && n++ < 20)
        out << "(" << x << "," << y << "): " << a.GetPixel(x, y) << " vs " << b.GetPixel(x, y) << "\n";
  if (n > 20) out << "... " << n << " pixels differ\n";
  return out.str();
}

// Compares a rectangle of two screens; reports how many pixels differ and
// the first of them.
inline ::testing::AssertionResult SameRegion(const platform::Graphics& actual, const platform::Graphics& expected,
                                             int left, int top, int right, int bottom) {
  int differ = 0;
  std::ostringstream first;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (actual.GetPixel(x, y) != expected.GetPixel(x, y) && differ++ == 0)
        first << " first at (" << x << ", " << y << "): " << actual.GetPixel(x, y) << " instead of "
              << expected.GetPixel(x, y);
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " pixels differ in (" << left << ", " << top << ")-(" << right
                                       << ", " << bottom << ");" << first.str();
}

}  // namespace testing_support
