// The start-up panel, the two sprites and the closing screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "course/course.h"
#include "game/game.h"
#include "screens/screens.h"
#include "tests/support/fake_platform.h"
#include "tests/support/screen.h"

namespace {

using platform::Graphics;
using platform::kScreenHeight;
using platform::kScreenWidth;

using testing_support::TextMask;

bool InSpriteRemnant(int x, int y) { return x >= 35 && x <= 56 && y >= 35 && y <= 56; }

class StartScreen : public ::testing::Test {
 protected:
  void SetUp() override { screens::InitScreen(s, m.p); }
  testing_support::FakeMachine m;
  game::GameState s;
};

TEST_F(StartScreen, PanelPixelForPixel) {
  // The expected picture, element by element, in the order the panel is
  // made: maker line striped, shadow under title, frames, labels, marks.
  Graphics maker = TextMask(1, 340, 1, screens::kMakerLine);
  Graphics shadow = TextMask(100, 334, 2, screens::kTitle);
  Graphics title = TextMask(98, 332, 2, screens::kTitle);
  Graphics fart = TextMask(15, 220, 1, screens::kSpeedLabel);
  Graphics skruv = TextMask(55, 270, 1, screens::kSpinLabel);
  auto on = [](const Graphics& g, int x, int y) { return g.GetPixel(x, y) != 0; };
  auto onFrame = [](int x, int y, int l, int t, int r, int b) {
    return ((x == l || x == r) && y >= t && y <= b) || ((y == t || y == b) && x >= l && x <= r);
  };

  int makerPixels = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      int want = 0;
      bool striped = y >= 339 && y % 2 == 1 && x >= 1 && x <= 90;
      if (on(maker, x, y) && !striped) want = 14;
      if (on(shadow, x, y)) want = 13;
      if (on(title, x, y)) want = 11;
      if (onFrame(x, y, 20, 230, 40, 300) || onFrame(x, y, 50, 285, 150, 300)) want = 13;
      if ((x == 100 && y == 284) || (x == 100 && y == 301)) want = 12;
      if (on(fart, x, y) || on(skruv, x, y)) want = 13;
      if (want == 14) ++makerPixels;
      if (InSpriteRemnant(x, y) && want == 0) continue;
      ASSERT_EQ(m.gfx.GetPixel(x, y), want) << "at (" << x << ", " << y << ")";
    }
  // The maker line shows: its even rows survive the striping.
  EXPECT_GT(makerPixels, 20);
  // Maker line and title do not overlap: x 1..96 and 98..273.
  for (int y = 332; y < kScreenHeight; ++y) {
    EXPECT_FALSE(on(maker, 97, y));
    EXPECT_FALSE(on(title, 97, y));
  }
}

TEST_F(StartScreen, LeavesDrawingStateForTheStatusLine) {
  EXPECT_EQ(m.gfx.GetColor(), 13);
  EXPECT_EQ(m.gfx.TextSize(), 1);
  EXPECT_EQ(m.gfx.Palette(), platform::kDefaultPalette);
}

TEST_F(StartScreen, SpritesAreRingAndDisc) {
  ASSERT_EQ(s.RingImage.width, 11);
  ASSERT_EQ(s.RingImage.height, 11);
  ASSERT_EQ(s.BallImage.width, 11);
  ASSERT_EQ(s.BallImage.height, 11);
  auto at = [](const platform::Image& im, int x, int y) { return im.pixels[y * im.width + x]; };
  int ringRows = 0, ringWidth = 0;
  for (int y = 0; y < 11; ++y) {
    bool any = false;
    for (int x = 0; x < 11; ++x) {
      EXPECT_TRUE(at(s.RingImage, x, y) == 0 || at(s.RingImage, x, y) == 15);
      // The disc covers the ring and is solid between the ring's ends.
      if (at(s.RingImage, x, y)) {
        EXPECT_EQ(at(s.BallImage, x, y), 15) << x << "," << y;
        any = true;
      }
    }
    ringRows += any;
  }
  for (int x = 0; x < 11; ++x) ringWidth += at(s.RingImage, x, 5) != 0 || at(s.BallImage, x, 5) != 0;
  // Touches the block's left and right columns; taller pixels make it flat.
  EXPECT_EQ(at(s.RingImage, 0, 5), 15);
  EXPECT_EQ(at(s.RingImage, 10, 5), 15);
  EXPECT_EQ(ringWidth, 11);
  EXPECT_LT(ringRows, 11);
  EXPECT_EQ(at(s.RingImage, 5, 5), 0);   // a ring: hollow
  EXPECT_EQ(at(s.BallImage, 5, 5), 15);  // a disc: solid
}

TEST_F(StartScreen, SpritesXorTwiceRestoreTheScreen) {
  std::vector<std::uint8_t> before(m.gfx.Pixels().begin(), m.gfx.Pixels().end());
  for (const auto* im : {&s.RingImage, &s.BallImage})
    for (auto [x, y] : {std::pair{300, 100}, {95, 280}, {629, 339}}) {
      m.gfx.PutImage(x, y, *im, platform::PutMode::Xor);
      EXPECT_NE(std::vector<std::uint8_t>(m.gfx.Pixels().begin(), m.gfx.Pixels().end()), before);
      m.gfx.PutImage(x, y, *im, platform::PutMode::Xor);
      ASSERT_EQ(std::vector<std::uint8_t>(m.gfx.Pixels().begin(), m.gfx.Pixels().end()), before);
    }
}

TEST(ClosingScreen, EndState) {
  testing_support::FakeMachine m;
  game::GameState s;
  screens::InitScreen(s, m.p);
  // Something of every colour on screen first, including column 0.
  for (int c = 0; c < 16; ++c) {
    m.gfx.SetColor(c);
    m.gfx.Line(0, 40 + 10 * c, 639, 40 + 10 * c);
    m.gfx.Line(0, 41 + 10 * c, 639, 41 + 10 * c);
  }
  std::vector<std::uint8_t> before(m.gfx.Pixels().begin(), m.gfx.Pixels().end());
  EXPECT_TRUE(m.Play(screens::ClosingScreen(m.p)));

  for (int e = 0; e < 16; ++e) EXPECT_EQ(m.gfx.GetPaletteEntry(e), e == 8 ? 23 : 0) << "entry " << e;
  // The ramp: 78 steps of 10 ms.
  EXPECT_EQ(m.clock.Now(), std::chrono::milliseconds(780));

  Graphics notice = TextMask(10, 155, 5, screens::kMakerNotice);
  for (int y = 52; y <= 200; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      int got = m.gfx.GetPixel(x, y);
      if (x == 0) {
        ASSERT_EQ(got, before[y * kScreenWidth]) << "column 0 keeps its colours, y " << y;
      } else if (y % 2 == 0) {
        ASSERT_EQ(got, 0) << "striped row (" << x << ", " << y << ")";
      } else if (notice.GetPixel(x, y)) {
        ASSERT_EQ(got, 8) << "notice (" << x << ", " << y << ")";
      }
    }
  Graphics address = TextMask(20, 300, 2, screens::kMakerAddress);
  for (int y = 300; y <= 315; ++y)
    for (int x = 20; x <= 563; ++x) {
      if (address.GetPixel(x, y)) {
        ASSERT_EQ(m.gfx.GetPixel(x, y), 8);
      }
    }
  EXPECT_EQ(m.gfx.GetPixel(1, 330), 8);
  EXPECT_EQ(std::string(screens::kMakerNotice).size(), 15u);
  EXPECT_EQ(std::string(screens::kMakerAddress).size(), 34u);
}

TEST(StartScreenCourse, TheSpriteRemnantStaysOnlyForTheOriginal) {
  // The white pixels the ellipse leaves by the block's corner: the
  // original's screen keeps them (its first hole covers them), any other
  // course's start-up screen has them cleared.
  const auto course = course::MakeCourse("Other", {});
  const struct {
    const char* what;
    const course::Course* played;
    bool remnant;
  } cases[] = {{"no course", nullptr, true}, {"the built-in course", &course::BuiltInCourse(), true},
               {"another course", course.get(), false}};
  std::optional<platform::Image> ball;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::FakeMachine m;
    game::GameState s;
    s.Course = c.played;
    screens::InitScreen(s, m.p);
    int white = 0;
    for (int y = 45; y <= 55; ++y)
      for (int x = 45; x <= 55; ++x) white += m.gfx.GetPixel(x, y) == platform::colour::kWhite;
    EXPECT_EQ(white, c.remnant ? 7 : 0);
    // The sprites are made as ever.
    if (!ball) ball = s.BallImage;
    EXPECT_EQ(s.BallImage.pixels, ball->pixels);
  }
}

}  // namespace
