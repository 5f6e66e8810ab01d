// Aiming: the ring's moves and bounds, the key codes, the status line, the
// cleared gauges and what stays on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stroke/stroke.h"
#include "tests/stroke/stroke_machine.h"

namespace {

using namespace stroke_testing;
using platform::PutMode;

// One run of AimShot: the codes are fed one at a time and an Enter is added after them, so a row
// lists only the keys that move the ring.
struct RingCase {
  const char* name;
  std::int16_t ballX, ballY;  // the ring starts at (ballX, ballY - 10)
  // A cursor key arrives as two codes, a 0 and then a second code such as 72 for Up. That second
  // code has the value of a capital letter (72 is 'H'), which is why the letter rows expect the
  // same moves.
  std::vector<std::uint8_t> codes;
  std::int16_t aimX, aimY;
};

// The limits are tested before a step, not after it, so the ring can end up to 9 pixels past them:
// from y 11 an Up still goes to 1, while at 10 it stays. Diagonal keys test each axis on its own,
// so Home at (5,50) keeps x and still moves y to 40.
TEST(AimShot, RingMovesInTenPixelStepsWithinItsBounds) {
  const RingCase cases[] = {
      {"Up at 10 stays", 300, 20, {0, 72}, 300, 10},
      {"Up at 11 goes to 1", 300, 21, {0, 72}, 300, 1},
      {"Down at 329 goes to 339", 300, 339, {0, 80}, 300, 339},
      {"Down at 330 stays", 300, 340, {0, 80}, 300, 330},
      {"Left at 6 goes to -4", 6, 100, {0, 75}, -4, 90},
      {"Left at 5 stays", 5, 100, {0, 75}, 5, 90},
      {"Right at 619 goes to 629", 619, 100, {0, 77}, 629, 90},
      {"Right at 620 stays", 620, 100, {0, 77}, 620, 90},
      {"Left to -4 and back to 6", 6, 100, {0, 75, 0, 77}, 6, 90},
      {"Home at (5,50) moves up only", 5, 60, {0, 71}, 5, 40},
      {"PgDn at (620,330) stays", 620, 340, {0, 81}, 620, 330},
      {"PgUp at (620,10) stays", 620, 20, {0, 73}, 620, 10},
      {"End at (100,330) moves left only", 100, 340, {0, 79}, 90, 330},
      {"PgUp in the open", 300, 100, {0, 73}, 310, 80},
      {"End in the open", 300, 100, {0, 79}, 290, 100},
      {"two Ups", 300, 100, {0, 72, 0, 72}, 300, 70},
      {"a lone 0 moves nothing", 300, 100, {0}, 300, 90},
      {"capital G acts as Home", 300, 100, {'G'}, 290, 80},
      {"capital H acts as Up", 300, 100, {'H'}, 300, 80},
      {"capital I acts as PgUp", 300, 100, {'I'}, 310, 80},
      {"capital K acts as Left", 300, 100, {'K'}, 290, 90},
      {"capital M acts as Right", 300, 100, {'M'}, 310, 90},
      {"capital O acts as End", 300, 100, {'O'}, 290, 100},
      {"capital P acts as Down", 300, 100, {'P'}, 300, 100},
      {"capital Q acts as PgDn", 300, 100, {'Q'}, 310, 100},
      {"lower-case h moves nothing", 300, 100, {'h'}, 300, 90},
      {"Ins and Del move nothing", 300, 100, {0, 82, 0, 83}, 300, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StrokeMachine t;
    t.s.HoleNo = 1;
    t.s.Strokes = 1;
    t.s.BallX = c.ballX;
    t.s.BallY = c.ballY;
    // The codes come at 1 s because those already waiting at 0 s are thrown away when the aim
    // begins.
    for (auto code : c.codes) t.keys.At(1s, {code});
    t.keys.At(1s, {13});
    EXPECT_TRUE(t.Play(stroke::AimShot(t.s, t.p)));
    EXPECT_EQ(t.s.AimX, c.aimX);
    EXPECT_EQ(t.s.AimY, c.aimY);
    EXPECT_EQ(t.s.LastKey, 13);
    // Every code, the 0 of a cursor key too, is one pass of the wait loop.
    EXPECT_EQ(t.keys.waits, static_cast<int>(c.codes.size()) + 1);
    // Enter must leave the round's counters alone; Esc is the key that changes them.
    EXPECT_EQ(t.s.HoleNo, 1);
    EXPECT_EQ(t.s.Strokes, 1);
  }
}

// The play area as it should look: the screen before aiming with the given
// sprites exclusive-ored onto it.
struct Sprite {
  // Borrowed from the game state, which must outlive the Sprite.
  const platform::Image* image;
  int x, y;
};
// Works on a copy, so one base picture can serve for each ring position.
platform::Graphics WithSprites(const platform::Graphics& base, std::initializer_list<Sprite> sprites) {
  platform::Graphics g = base;
  for (const auto& sp : sprites) g.PutImage(sp.x, sp.y, *sp.image, PutMode::Xor);
  return g;
}

// Everything but the panel corner, where the status line and gauges live.
::testing::AssertionResult SamePlayArea(const platform::Graphics& a, const platform::Graphics& b) {
  // The two regions leave out x 0 to 278, y 214 to 349. The first region that differs is the one
  // reported.
  if (auto right = SameRegion(a, b, 279, 0, 639, 349); !right) return right;
  return SameRegion(a, b, 0, 0, 278, 213);
}

TEST(AimShot, RingShowsWhileWaitingAndLeavesOnlyTheBall) {
  const std::uint8_t confirmKeys[] = {13, 32, 27};
  for (auto confirm : confirmKeys) {
    SCOPED_TRACE(static_cast<int>(confirm));
    StrokeMachine t;
    auto& g = t.m.gfx;
    // Something under the sprites, so the exclusive-or shows.
    g.SetColor(12);
    // The sprites' pixels are 15, so on a line of colour 12 exclusive-or gives 3, where a plain
    // copy would give 15. On black both give 15.
    for (int y = 0; y < 200; y += 3) g.Line(0, y, 639, y);
    // Taken before AimShot draws anything, so it holds neither ball nor ring.
    const platform::Graphics base = g;
    t.s.HoleNo = 3;
    t.s.Strokes = 7;
    t.s.BallX = 16;
    t.s.BallY = 60;

    std::vector<std::pair<int, int>> seen;
    // Runs at each wait, before the code is handled, so it sees the result of the codes before it.
    t.keys.onWait = [&] {
      seen.emplace_back(t.s.AimX, t.s.AimY);
      EXPECT_TRUE(SamePlayArea(g, WithSprites(base, {{&t.s.BallImage, t.s.BallX, t.s.BallY},
                                                    {&t.s.RingImage, t.s.AimX, t.s.AimY}})))
          << "ring at " << t.s.AimX << "," << t.s.AimY;
    };
    // Left twice takes the ring to x -4, where it is not drawn at all.
    t.keys.At(1s, {0, 75, 0, 75, 0, 72, confirm});
    EXPECT_TRUE(t.Play(stroke::AimShot(t.s, t.p)));

    // Seven codes give seven waits. The 0 of a cursor key moves nothing, so a position shows twice
    // before its second code takes effect: x 16, 16, then 6, 6, then -4, -4. The confirming key is
    // read at the last entry.
    const std::vector<std::pair<int, int>> expectSeen = {{16, 50}, {16, 50}, {6, 50}, {6, 50},
                                                         {-4, 50}, {-4, 50}, {-4, 40}};
    EXPECT_EQ(seen, expectSeen);
    EXPECT_TRUE(SamePlayArea(g, WithSprites(base, {{&t.s.BallImage, 16, 60}})));
    EXPECT_EQ(t.s.AimX, -4);
    EXPECT_EQ(t.s.AimY, 40);
    EXPECT_EQ(t.s.LastKey, confirm);
    // Hole 11 marks the abandoned aim; ReadGauges does nothing when it finds it.
    if (confirm == 27) {
      EXPECT_EQ(t.s.HoleNo, 11);
      EXPECT_EQ(t.s.Strokes, 100);
    } else {
      EXPECT_EQ(t.s.HoleNo, 3);
      EXPECT_EQ(t.s.Strokes, 7);
    }
  }
}

// Had the early codes been used, Left, 'H' and Enter would have ended the aim at (512,260) with
// LastKey 13. The later Up also gives y 260, so it is AimX and LastKey that tell the two apart.
TEST(AimShot, KeysTypedBeforeTheAimAreDiscarded) {
  StrokeMachine t;
  t.s.HoleNo = 1;
  t.s.Strokes = 2;
  t.s.BallX = 522;
  t.s.BallY = 280;
  t.keys.At(0s, {0, 75, 'H', 13});  // typed during the roll and jingle
  t.keys.At(5s, {0, 72, 32});
  EXPECT_TRUE(t.Play(stroke::AimShot(t.s, t.p)));
  EXPECT_EQ(t.s.AimX, 522);
  EXPECT_EQ(t.s.AimY, 260);
  EXPECT_EQ(t.s.LastKey, 32);
  EXPECT_EQ(t.keys.Left(), 0u);
}

TEST(AimShot, StatusLineShowsHoleAndStrokeWithoutStaleDigits) {
  struct Case {
    std::int16_t hole, strokes;
    const char *holeText, *strokeText;
  } cases[] = {{1, 1, "1", "1"}, {9, 12, "9", "12"}, {4, -5, "4", "-5"}, {11, 32767, "11", "32767"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strokeText);
    StrokeMachine t;
    auto& g = t.m.gfx;
    // The rows as an earlier, longer status line left them, and a margin.
    g.SetColor(11);
    // Same colour as the text, so any old pixel left inside the cleared rows would spoil the
    // digits.
    for (int y = 268; y <= 299; ++y) g.Line(165, y, 262, y);
    t.s.HoleNo = c.hole;
    t.s.Strokes = c.strokes;
    t.s.BallX = 522;
    t.s.BallY = 280;
    t.keys.At(1s, {13});
    EXPECT_TRUE(t.Play(stroke::AimShot(t.s, t.p)));

    platform::Graphics expect;
    expect.SetColor(11);
    for (int y = 268; y <= 299; ++y) expect.Line(165, y, 262, y);
    expect.SetColor(0);
    // The label's five characters of 8 pixels fill x 170 to 209, so the number starts at 210.
    for (int y = 290; y <= 297; ++y) expect.Line(170, y, 257, y);
    for (int y = 270; y <= 277; ++y) expect.Line(170, y, 241, y);
    expect.SetColor(11);
    expect.OutTextXY(170, 290, "Bana:");
    expect.OutTextXY(210, 290, c.holeText);
    expect.OutTextXY(170, 270, "Slag:");
    expect.OutTextXY(210, 270, c.strokeText);
    // The region is wider than the cleared strips, so clearing too much fails as well as clearing
    // too little.
    EXPECT_TRUE(SameRegion(g, expect, 165, 268, 262, 299));
  }
}

TEST(AimShot, GaugeInsidesAreClearedAndTheFramesStay) {
  StrokeMachine t;
  // A copy of the start-up screen, taken before the gauges are filled.
  const platform::Graphics fresh = t.m.gfx;
  auto& g = t.m.gfx;
  g.SetColor(9);
  for (int y = 231; y <= 299; ++y) g.Line(21, y, 39, y);
  for (int x = 51; x <= 149; ++x) g.Line(x, 286, x, 299);
  // The inside is 19 columns by 69 rows. Checking the fill first ensures that the black found
  // later comes from AimShot.
  ASSERT_EQ(CountColour(g, 21, 231, 39, 299, 9), 19 * 69);
  t.s.HoleNo = 1;
  t.s.Strokes = 1;
  t.s.BallX = 522;
  t.s.BallY = 280;
  t.keys.At(1s, {13});
  EXPECT_TRUE(t.Play(stroke::AimShot(t.s, t.p)));
  // Frames, labels and the spin gauge's light red centre marks as drawn at
  // start-up; both insides black again.
  EXPECT_TRUE(SameRegion(g, fresh, 10, 215, 160, 305));
  EXPECT_EQ(CountColour(g, 21, 231, 39, 299, 0), 19 * 69);
  EXPECT_EQ(CountColour(g, 51, 286, 149, 299, 0), 99 * 14);
}

}  // namespace
