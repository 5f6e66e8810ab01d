// The window drawn in one pass must look exactly as the two steps would make
// it: the blow-up by whole numbers (every screen pixel an even block), then
// the linear step to the window, which blends only across the seams between
// screen pixels.
#include "backends/window/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graphics.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using host::FitPicture;
using host::Layout;
using host::Size;

// A screen where every pixel differs from its neighbours in all three
// channels, so that any blend, or a pixel taken from the wrong place, shows.
std::vector<std::uint32_t> Screen() {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      frame[static_cast<std::size_t>(y) * kScreenWidth + x] =
          static_cast<std::uint32_t>((x * 37 + y * 11) % 256) << 16 | static_cast<std::uint32_t>((x * 5 + y * 93) % 256) << 8 |
          static_cast<std::uint32_t>((x * 151 + y * 7) % 256);
  return frame;
}

// The two steps, the slow way: the blown-up picture made whole, then
// sampled linearly, centre to centre, clamped at the edges.
std::vector<double> TwoSteps(const std::vector<std::uint32_t>& frame, const Layout& l, int channel) {
  const int mw = l.magnified.w, mh = l.magnified.h, m = mw / kScreenWidth, n = mh / kScreenHeight;
  auto blown = [&](int x, int y) {
    return static_cast<double>(frame[static_cast<std::size_t>(y / n) * kScreenWidth + x / m] >> (8 * channel) & 0xFF);
  };
  std::vector<double> out(static_cast<std::size_t>(l.dest.w) * l.dest.h);
  for (int y = 0; y < l.dest.h; ++y) {
    const double py = std::clamp((y + 0.5) * mh / l.dest.h - 0.5, 0.0, mh - 1.0);
    const int y0 = static_cast<int>(py), y1 = std::min(y0 + 1, mh - 1);
    for (int x = 0; x < l.dest.w; ++x) {
      const double px = std::clamp((x + 0.5) * mw / l.dest.w - 0.5, 0.0, mw - 1.0);
      const int x0 = static_cast<int>(px), x1 = std::min(x0 + 1, mw - 1);
      const double fx = px - x0, fy = py - y0;
      const double top = blown(x0, y0) * (1 - fx) + blown(x1, y0) * fx;
      const double bottom = blown(x0, y1) * (1 - fx) + blown(x1, y1) * fx;
      out[static_cast<std::size_t>(y) * l.dest.w + x] = top * (1 - fy) + bottom * fy;
    }
  }
  return out;
}

TEST(DrawSharp, GivesWhatTheBlowUpAndTheLinearStepGive) {
  struct Case {
    const char* name;
    Size output;
    bool aspect;
  } cases[] = {
      {"a 4:3 window: a 2x2 blow-up, then a smooth step down the rows", {1280, 960}, true},
      {"a whole-number zoom: the blow-up alone", {1280, 700}, false},
      {"smooth both ways, letterboxed", {1000, 700}, true},
      {"smaller than the blow-up by whole numbers", {700, 400}, false},
  };
  const std::vector<std::uint32_t> frame = Screen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Layout l = FitPicture(c.output, c.aspect);
    const int pitch = l.dest.w * 4 + 12;  // rows with room after them, as a surface may have
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(pitch) * l.dest.h, 0xAB);
    window::DrawSharp(frame, l, picture.data(), pitch);
    int worst = 0;
    for (int channel = 0; channel < 3; ++channel) {
      const std::vector<double> want = TwoSteps(frame, l, channel);
      for (int y = 0; y < l.dest.h; ++y)
        for (int x = 0; x < l.dest.w; ++x) {
          const std::uint8_t got = picture[static_cast<std::size_t>(y) * pitch + x * 4 + channel];
          worst = std::max(worst, static_cast<int>(std::lround(std::abs(got - want[static_cast<std::size_t>(y) * l.dest.w + x]))));
        }
    }
    EXPECT_LE(worst, 1) << "the largest difference in a channel";
    // Nothing written past a row's end, and the unused fourth byte left 0.
    EXPECT_EQ(picture[static_cast<std::size_t>(l.dest.w) * 4], 0xAB);
    EXPECT_EQ(picture[3], 0);
  }
}

TEST(DrawSharp, AtAWholeNumberZoomEveryScreenPixelIsAnEvenBlock) {
  const std::vector<std::uint32_t> frame = Screen();
  const Layout l = FitPicture({1920, 1050}, false);
  ASSERT_EQ(l.dest.w, 1920);
  ASSERT_EQ(l.dest.h, 1050);
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(l.dest.w) * l.dest.h);
  window::DrawSharp(frame, l, reinterpret_cast<std::uint8_t*>(picture.data()), l.dest.w * 4);
  for (int y = 0; y < l.dest.h; ++y)
    for (int x = 0; x < l.dest.w; ++x)
      ASSERT_EQ(picture[static_cast<std::size_t>(y) * l.dest.w + x], frame[static_cast<std::size_t>(y / 3) * kScreenWidth + x / 3])
          << "at " << x << "," << y;
}

}  // namespace
