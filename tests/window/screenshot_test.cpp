// Screenshots and the icon: pictures as the player sees them, every game
// pixel a sharp block, and names that never overwrite an earlier picture.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "host/picture/icon.h"
#include "backends/window/screenshot.h"
#include "support/headless_run.h"

namespace {

using namespace platform;
using namespace window;

TEST(SeenPicture, EveryGameRowIsABandOfWholeRowsInOrder) {
  Graphics g;
  // One colour per game row (1 to 15 and round again), so each output row
  // tells which game row it shows.
  for (int y = 0; y < kScreenHeight; ++y) {
    g.SetColor(1 + y % 15);
    g.Line(0, y, kScreenWidth - 1, y);
  }
  g.SetColor(0);
  g.Line(3, 0, 3, kScreenHeight - 1);  // one dark column
  std::vector<std::uint32_t> frame(kScreenWidth * kScreenHeight);
  g.ToRgb(frame);

  struct Case {
    bool aspect;
    int zoom, width, height;
  };
  for (const Case c : {Case{true, 2, 1280, 960}, Case{false, 2, 1280, 700}, Case{true, 1, 640, 480}}) {
    SCOPED_TRACE(testing::Message() << "aspect " << c.aspect << " zoom " << c.zoom);
    Picture p = SeenPicture(g, c.aspect, c.zoom);
    ASSERT_EQ(p.width, c.width);
    ASSERT_EQ(p.height, c.height);
    // Walk down column 0: the game rows come in order, none left out, each
    // band floor or ceiling of the mean height.
    int row = 0, band = 0;
    std::set<int> heights;
    for (int y = 0; y < p.height; ++y) {
      const std::uint32_t shown = p.rgb[y * p.width];
      if (shown != frame[row * kScreenWidth]) {
        heights.insert(band);
        ++row;
        band = 0;
        ASSERT_LT(row, kScreenHeight);
        ASSERT_EQ(shown, frame[row * kScreenWidth]) << "output row " << y;
      }
      ++band;
      // Columns: each game pixel exactly `zoom` wide.
      for (int x = 0; x < p.width; ++x)
        ASSERT_EQ(p.rgb[y * p.width + x], frame[row * kScreenWidth + x / c.zoom]) << x << "," << y;
    }
    heights.insert(band);
    EXPECT_EQ(row, kScreenHeight - 1);
    EXPECT_LE(*heights.rbegin() - *heights.begin(), 1);
  }
}

TEST(ScreenshotPaths, ANewPairOfNamesEachTime) {
  const auto dir = testing_support::FreshTestFolder();
  const std::time_t when = 1'800'000'000;
  ScreenshotPaths first = NewScreenshotPaths(dir, when);
  EXPECT_EQ(first.seen.parent_path(), dir);
  EXPECT_TRUE(first.seen.filename().string().starts_with("minibana-"));
  EXPECT_TRUE(first.original.filename().string().ends_with("-640x350.png"));
  std::ofstream(first.original) << "taken";  // either one being there moves on
  ScreenshotPaths second = NewScreenshotPaths(dir, when);
  EXPECT_NE(second.seen, first.seen);
  EXPECT_TRUE(second.seen.filename().string().ends_with("-2.png")) << second.seen;
}

TEST(Icon, EachSizeIsSquareOpaqueInWholeRowsAndDrawnWithTheGamesColours) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> rgba = host::DrawIcon(size);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
    bool wall = false, opaqueRow = false;
    for (int y = 0; y < size; ++y) {
      // A row is see-through or opaque all along: margins only above and below.
      const std::uint8_t alpha = rgba[(y * size) * 4 + 3];
      for (int x = 0; x < size; ++x) ASSERT_EQ(rgba[(y * size + x) * 4 + 3], alpha) << x << "," << y;
      opaqueRow |= alpha == 255;
      for (int x = 0; x < size; ++x) {
        const std::uint8_t* px = &rgba[(y * size + x) * 4];
        wall |= px[3] == 255 && px[0] == 0xFF && px[1] == 0x55 && px[2] == 0x55;  // light red
      }
    }
    EXPECT_TRUE(opaqueRow);
    EXPECT_TRUE(wall);
  }
}

}  // namespace
