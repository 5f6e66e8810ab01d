// Where the screen goes in the window: shape kept, letterboxed, and scaled
// so that every row and column stays even.
#include "platform/sdl/layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::sdl::FitPicture;
using platform::sdl::Rect;
using platform::sdl::Size;
using platform::sdl::WindowSize;

TEST(Layout, FitsThePictureIntoTheWindow) {
  struct Case {
    const char* name;
    Size output;
    bool aspect;
    Rect dest;
    Size magnified;
  } cases[] = {
      {"4:3 at zoom 1", {640, 480}, true, {0, 0, 640, 480}, {640, 350}},
      {"4:3 at zoom 2", {1280, 960}, true, {0, 0, 1280, 960}, {1280, 700}},
      {"square pixels at zoom 1, untouched", {640, 350}, false, {0, 0, 640, 350}, {640, 350}},
      {"square pixels at zoom 3, whole numbers only", {1920, 1050}, false, {0, 0, 1920, 1050}, {1920, 1050}},
      {"wider window: bars left and right", {1500, 1000}, true, {83, 0, 1333, 1000}, {1280, 700}},
      {"full HD", {1920, 1080}, true, {240, 0, 1440, 1080}, {1280, 1050}},
      {"taller window: bars above and below", {800, 1200}, false, {0, 381, 800, 438}, {640, 350}},
      {"smaller than the screen", {320, 240}, true, {0, 0, 320, 240}, {640, 350}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto l = FitPicture(c.output, c.aspect);
    EXPECT_EQ(l.dest, c.dest);
    EXPECT_EQ(l.magnified, c.magnified);
  }
}

TEST(Layout, SmoothStepStaysBelowTwiceAndShapeHolds) {
  // Every size a window may take: the whole-number blow-up leaves a smooth
  // step of 1 to 2 on each side (so no source row is doubled or dropped,
  // and each seam blurs by at most one output pixel), and the picture keeps
  // its shape to a pixel, centred.
  for (bool aspect : {true, false}) {
    Size shape = platform::sdl::PictureShape(aspect);
    for (int w = 640; w <= 2600; w += 37) {
      for (int h = 350; h <= 1700; h += 29) {
        auto l = FitPicture({w, h}, aspect);
        if (l.dest.w >= 640) {
          ASSERT_GE(l.dest.w, l.magnified.w) << w << "x" << h;
          ASSERT_LT(l.dest.w, 2 * l.magnified.w) << w << "x" << h;
        }
        if (l.dest.h >= 350) {
          ASSERT_GE(l.dest.h, l.magnified.h) << w << "x" << h;
          ASSERT_LT(l.dest.h, 2 * l.magnified.h) << w << "x" << h;
        }
        ASSERT_NEAR(static_cast<double>(l.dest.w) / l.dest.h, static_cast<double>(shape.w) / shape.h,
                    2.0 / l.dest.h)
            << w << "x" << h;
        ASSERT_TRUE(l.dest.w == w || l.dest.h == h) << w << "x" << h;
        ASSERT_LE(std::abs(2 * l.dest.x + l.dest.w - w), 1);
        ASSERT_LE(std::abs(2 * l.dest.y + l.dest.h - h), 1);
      }
    }
  }
}

TEST(Layout, WindowSizeForAZoom) {
  EXPECT_EQ(WindowSize(1, true, {1920, 1080}), (Size{640, 480}));
  EXPECT_EQ(WindowSize(3, false, {1920, 1080}), (Size{1920, 1050}));
  // Zoom 0: the largest that leaves some of the desktop free.
  EXPECT_EQ(WindowSize(0, true, {1920, 1080}), (Size{1280, 960}));
  EXPECT_EQ(WindowSize(0, false, {1920, 1080}), (Size{1280, 700}));
  EXPECT_EQ(WindowSize(0, true, {3840, 2160}), (Size{2560, 1920}));
  EXPECT_EQ(WindowSize(0, true, {800, 600}), (Size{640, 480}));
}

}  // namespace
