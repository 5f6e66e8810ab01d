// Small helpers for looking at the screen after drawing: rectangles of set
// pixels and readable reports of where a picture differs.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <vector>

#include "platform/graphics.h"
#include "tests/support/screen.h"

namespace course_test {

// Inclusive pixel ranges, as the course geometry is described.
struct Rect {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

using testing_support::CountColour;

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
      if (got != want && ++wrong <= 8)
        out << " (" << x << ", " << y << ") is " << got << " not " << want << ";";
    }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ:" << out.str();
}

}  // namespace course_test
