// Where the screen goes in the window: shape kept, letterboxed, and scaled
// so that every row and column stays even; and a pointer's way back.
#include "host/picture/layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using host::FitPicture;
using host::OnScreen;
using host::Point;
using host::Rect;
using host::ScreenPixelAt;
using host::Size;
using host::WindowSize;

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
    Size shape = host::PictureShape(aspect);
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

TEST(Layout, PointerFindsTheScreenPixelUnderIt) {
  struct Case {
    const char* name;
    Size output;
    bool aspect;
    double x, y;  // on the output, continuous
    Point pixel;
    bool onScreen;
  } cases[] = {
      {"4:3 zoom 1, top-left", {640, 480}, true, 0.5, 0.5, {0, 0}, true},
      {"4:3 zoom 1, bottom-right", {640, 480}, true, 639.5, 479.5, {639, 349}, true},
      {"4:3 zoom 1, rows are 480/350 tall", {640, 480}, true, 320.5, 240.5, {320, 175}, true},
      {"4:3 zoom 2, a pixel is two columns wide", {1280, 960}, true, 2.5, 2.5, {1, 0}, true},
      {"square pixels, one to one", {640, 350}, false, 123.5, 45.5, {123, 45}, true},
      {"wider window: left bar", {1500, 1000}, true, 82.5, 500.5, {-1, 175}, false},
      {"wider window: first column", {1500, 1000}, true, 83.5, 0.5, {0, 0}, true},
      {"wider window: last column", {1500, 1000}, true, 1415.5, 999.5, {639, 349}, true},
      {"wider window: right bar", {1500, 1000}, true, 1416.5, 999.5, {640, 349}, false},
      {"taller window: top bar", {800, 1200}, false, 400.5, 380.5, {320, -1}, false},
      {"taller window: first row", {800, 1200}, false, 400.5, 381.5, {320, 0}, true},
      {"taller window: bottom bar", {800, 1200}, false, 0.5, 819.5, {0, 350}, false},
      {"full HD fullscreen, middle", {1920, 1080}, true, 960.0, 540.0, {320, 175}, true},
      {"full HD fullscreen, right edge", {1920, 1080}, true, 1679.5, 1079.5, {639, 349}, true},
      {"full HD square pixels", {1920, 1080}, false, 1919.5, 1064.5, {639, 349}, true},
      {"full HD square pixels, below", {1920, 1080}, false, 1919.5, 1065.5, {639, 350}, false},
      {"smaller than the screen", {320, 240}, true, 319.5, 0.5, {639, 0}, true},
      {"far off the window", {640, 480}, true, -1e9, 1e9, {-1000000, 1000000}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Point p = ScreenPixelAt(FitPicture(c.output, c.aspect), c.x, c.y);
    EXPECT_EQ(p, c.pixel);
    EXPECT_EQ(OnScreen(p), c.onScreen);
  }
}

TEST(Layout, EveryScreenPixelComesBackFromWhereItIsShown) {
  // The middle of each pixel as the window shows it maps back to that
  // pixel, at odd sizes too, so a click never lands on a neighbour.
  for (bool aspect : {true, false}) {
    for (Size out : {Size{640, 480}, Size{1500, 1000}, Size{800, 1200}, Size{1919, 1081}, Size{701, 389},
                     Size{3840, 2160}, Size{333, 222}}) {
      SCOPED_TRACE(testing::Message() << out.w << "x" << out.h << (aspect ? " 4:3" : " square"));
      auto l = FitPicture(out, aspect);
      for (int i = 0; i < 640; ++i) {
        double x = l.dest.x + (i + 0.5) * l.dest.w / 640;
        ASSERT_EQ(ScreenPixelAt(l, x, l.dest.y + 0.5).x, i);
      }
      for (int j = 0; j < 350; ++j) {
        double y = l.dest.y + (j + 0.5) * l.dest.h / 350;
        ASSERT_EQ(ScreenPixelAt(l, l.dest.x + 0.5, y).y, j);
      }
    }
  }
  EXPECT_FALSE(OnScreen(ScreenPixelAt(FitPicture({0, 0}, true), 0, 0)));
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
