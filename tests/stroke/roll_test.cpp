// The ball's roll on the first course: the worked shot step by step, the
// straight shots, the still ball, a drop with its jingle and flash, the ball
// that leaves the course, and the roll after an abandoned aim.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "course/course.h"
#include "game/game.h"
#include "stroke/stroke.h"
#include "tests/stroke/stroke_machine.h"

namespace {

using namespace stroke_testing;
using stroke::RollStep;

constexpr double kShown = 5e-8;  // the figures below are given to 7 decimals

struct Shot {
  int hole;
  std::int16_t ballX, ballY, aimX, aimY;
  int speedCount, spinCount;
};

// A machine with the course drawn and the ball on the screen, as the aim
// leaves them, and the gauges read.
struct RollMachine : StrokeMachine {
  explicit RollMachine(const Shot& shot) : shot_(shot) {
    course::DrawHole(s, m.gfx, shot.hole);
    s.HoleNo = static_cast<std::int16_t>(shot.hole);
    s.Strokes = 1;
    s.BallX = shot.ballX;
    s.BallY = shot.ballY;
    s.AimX = shot.aimX;
    s.AimY = shot.aimY;
    s.Power = static_cast<std::int16_t>(shot.speedCount);
    s.Spin = (shot.spinCount - 48) / 20000.0;
    course_ = m.gfx;
    m.gfx.PutImage(s.BallX, s.BallY, s.BallImage, platform::PutMode::Xor);
  }
  std::vector<RollStep> Roll() {
    std::vector<RollStep> steps;
    // As the game's loop plays it: the roll, its facts to the log, the sink.
    const auto event = testing_support::ResultOn(
        keys, stroke::RollBall(s, p, {shot_.speedCount, shot_.spinCount}, [&](const RollStep& st) { steps.push_back(st); }));
    EXPECT_TRUE(event.has_value());
    if (event) m.events.Stroke(*event);
    EXPECT_TRUE(Play(stroke::SinkBall(s, p)));
    return steps;
  }
  const platform::Graphics& Course() const { return course_; }

 private:
  Shot shot_;
  platform::Graphics course_;
};

using Bounce = std::tuple<int, char, int, int>;  // step, axis, the pixel read
std::vector<Bounce> Bounces(const std::vector<RollStep>& steps) {
  std::vector<Bounce> out;
  for (const auto& st : steps) {
    if (st.bouncedX) out.emplace_back(st.n, 'x', st.wallXAtX, st.wallXAtY);
    if (st.bouncedY) out.emplace_back(st.n, 'y', st.wallYAtX, st.wallYAtY);
  }
  return out;
}

const Shot kWorkedShot{1, 522, 280, 492, 240, 50, 60};

TEST(RollBall, WorkedShotOnTheFirstCourse) {
  RollMachine t(kWorkedShot);
  const auto steps = t.Roll();
  ASSERT_EQ(steps.size(), 267u);

  const auto& s1 = steps[0];
  EXPECT_EQ(std::make_pair(s1.eraseX, s1.eraseY), std::make_pair(522, 280));
  EXPECT_EQ(std::make_pair(s1.cupX, s1.cupY), std::make_pair(527, 285));
  EXPECT_FALSE(s1.cupFound);
  EXPECT_NEAR(s1.x, 517.2, kShown);
  EXPECT_NEAR(s1.y, 273.6, kShown);
  EXPECT_EQ(std::make_pair(s1.drawX, s1.drawY), std::make_pair(517, 274));
  EXPECT_NEAR(s1.vySpun, -6.3031055, kShown);
  EXPECT_NEAR(s1.vxSpun, -4.7268686, kShown);
  EXPECT_EQ(std::make_pair(s1.wallXAtX, s1.wallXAtY), std::make_pair(516, 278));
  EXPECT_EQ(std::make_pair(s1.wallYAtX, s1.wallYAtY), std::make_pair(522, 266));
  EXPECT_NEAR(s1.speedSum, 11.0299741, kShown);

  const auto& s2 = steps[1];
  EXPECT_EQ(std::make_pair(s2.eraseX, s2.eraseY), std::make_pair(517, 274));
  EXPECT_EQ(std::make_pair(s2.cupX, s2.cupY), std::make_pair(522, 278));
  EXPECT_NEAR(s2.x, 512.4731314, kShown);
  EXPECT_NEAR(s2.y, 267.2968945, kShown);
  EXPECT_EQ(std::make_pair(s2.drawX, s2.drawY), std::make_pair(512, 267));
  EXPECT_NEAR(s2.vySpun, -6.2076663, kShown);
  EXPECT_NEAR(s2.vxSpun, -4.6548372, kShown);
  EXPECT_EQ(std::make_pair(s2.wallXAtX, s2.wallXAtY), std::make_pair(511, 272));
  EXPECT_EQ(std::make_pair(s2.wallYAtX, s2.wallYAtY), std::make_pair(517, 260));
  EXPECT_NEAR(s2.speedSum, 10.8625035, kShown);

  const auto& s14 = steps[13];
  EXPECT_NEAR(s14.x, 461.0705849, kShown);
  EXPECT_NEAR(s14.y, 198.7088554, kShown);
  EXPECT_EQ(std::make_pair(s14.drawX, s14.drawY), std::make_pair(461, 199));
  EXPECT_NEAR(s14.vxSpun, -3.8704991, kShown);
  EXPECT_NEAR(s14.vx, 3.8704991, kShown);

  const std::vector<Bounce> bounces = {{14, 'x', 460, 203}, {59, 'x', 601, 33}, {61, 'y', 589, 20}};
  EXPECT_EQ(Bounces(steps), bounces);
  EXPECT_NEAR(steps.back().speedSum, 0.1972714, kShown);
  EXPECT_GE(steps[265].speedSum, 0.2);

  EXPECT_EQ(t.s.BallX, 464);
  EXPECT_EQ(t.s.BallY, 186);
  EXPECT_EQ(t.s.Strokes, 2);
  EXPECT_FALSE(t.s.HoleDone);
  EXPECT_EQ(t.s.Power, 8);
  // The ball is off the screen again and the course as it was drawn.
  EXPECT_TRUE(SameRegion(t.m.gfx, t.Course(), 0, 0, 639, 349));
  // No drop: no jingle, and entry 14 still shows yellow.
  EXPECT_TRUE(t.m.speaker.requests.empty());
  EXPECT_EQ(t.m.gfx.GetPaletteEntry(14), 62);

  ASSERT_EQ(t.m.events.strokes.size(), 1u);
  const auto& e = t.m.events.strokes[0];
  EXPECT_EQ(e.hole, 1);
  EXPECT_EQ(e.stroke, 1);
  EXPECT_EQ(std::make_pair(e.fromX, e.fromY), std::make_pair(522, 280));
  EXPECT_EQ(std::make_pair(e.aimX, e.aimY), std::make_pair(492, 240));
  EXPECT_EQ(e.speed, 50);
  EXPECT_EQ(e.spin, 60);
  EXPECT_EQ(e.steps, 267);
  EXPECT_EQ(std::make_pair(e.restX, e.restY), std::make_pair(464, 186));
  EXPECT_FALSE(e.holed);

  // Each step is paced once, on game time.
  EXPECT_EQ(t.m.clock.steps, std::vector<GameDuration>(267, stroke::kRollStepPace));
}

TEST(RollBall, StraightShotsKeepTheirLine) {
  struct Case {
    const char* name;
    Shot shot;
    double firstVx, firstVy;
    std::vector<Bounce> bounces;
    std::size_t steps;
    int restX, restY;
    bool holed;
  };
  const std::vector<Bounce> upAndDown = {{25, 'y', 527, 20}, {70, 'y', 527, 312}};
  const Case cases[] = {
      {"straight up, count 66", {1, 522, 280, 522, 270, 66, 48}, 0, -11.9404463, upAndDown, 271, 522, 36, false},
      {"straight up, count 69", {1, 522, 280, 522, 270, 69, 48}, 0, -11.9404463, upAndDown, 271, 522, 36, false},
      {"level, to the left into the cup", {1, 300, 60, 290, 60, 69, 48}, -12, 0, {}, 20, 91, 60, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RollMachine t(c.shot);
    const auto steps = t.Roll();
    ASSERT_EQ(steps.size(), c.steps);
    EXPECT_NEAR(steps[0].x - c.shot.ballX, c.firstVx, kShown);
    EXPECT_NEAR(steps[0].y - c.shot.ballY, c.firstVy, kShown);
    EXPECT_EQ(Bounces(steps), c.bounces);
    for (const auto& st : steps) {
      if (c.firstVx == 0) {
        EXPECT_EQ(st.vx, 0) << st.n;
      }
      if (c.firstVy == 0) {
        EXPECT_EQ(st.vy, 0) << st.n;
      }
    }
    EXPECT_EQ(t.s.BallX, c.restX);
    EXPECT_EQ(t.s.BallY, c.restY);
    EXPECT_EQ(t.s.HoleDone, c.holed);
  }
}

TEST(RollBall, StillBallMakesOneStep) {
  const Shot cases[] = {
      {1, 522, 280, 522, 270, 10, 99},  // counts 1 to 10 give no speed
      {1, 522, 280, 522, 270, 1, 1},
      {1, 522, 280, 522, 280, 69, 60},  // the ring on the ball
  };
  for (const auto& shot : cases) {
    SCOPED_TRACE(shot.speedCount);
    RollMachine t(shot);
    const auto steps = t.Roll();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(std::make_pair(steps[0].drawX, steps[0].drawY), std::make_pair(522, 280));
    EXPECT_EQ(steps[0].speedSum, 0);
    EXPECT_EQ(t.s.BallX, 522);
    EXPECT_EQ(t.s.BallY, 280);
    EXPECT_EQ(t.s.Strokes, 2);
    EXPECT_FALSE(t.s.HoleDone);
    EXPECT_TRUE(SameRegion(t.m.gfx, t.Course(), 0, 0, 639, 349));
    ASSERT_EQ(t.m.events.strokes.size(), 1u);
    EXPECT_EQ(t.m.events.strokes[0].steps, 1);
  }
}

TEST(RollBall, SpeedCountsScaleToEvenSpeeds) {
  const std::pair<int, int> cases[] = {{1, 0},   {10, 0},  {11, 2},  {21, 2},  {22, 4},  {43, 6},
                                       {44, 8},  {54, 8},  {55, 10}, {65, 10}, {66, 12}, {69, 12}};
  for (auto [count, speed] : cases) {
    SCOPED_TRACE(count);
    // Level to the right along the lane: the first move is the speed itself.
    RollMachine t({1, 300, 60, 310, 60, count, 48});
    const auto steps = t.Roll();
    EXPECT_EQ(t.s.Power, speed);
    EXPECT_EQ(steps[0].x - 300, speed);
  }
}

// A ball struck hard from close to a wall runs into it before any test
// looks, or leaves the screen; beyond the walls and off the screen the cup
// test finds black. Such a roll is out: the stroke counts, the ball goes back
// to where it was struck, and there is no jingle and no flash.
TEST(RollBall, BallThatLeavesTheCourseIsPutBack) {
  struct Case {
    const char* name;
    Shot shot;
    std::size_t steps;
    std::pair<int, int> cupTest;  // where the last step's cup test found black
  };
  const Case cases[] = {
      // Through the upper lane's lower wall (rows 110 to 121): the y tests
      // look beyond it, the x test of step 2 bounces, the cup test of step 4
      // reads the black below the lane.
      {"through the wall", {1, 287, 94, 267, 164, 60, 79}, 4, {289, 127}},
      // Full speed straight up from close under the top wall: through it in
      // three moves; the fourth finds the black above it and takes the ball
      // off the screen's edge, to y -15.
      {"off the screen", {1, 369, 32, 369, 22, 69, 48}, 4, {374, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RollMachine t(c.shot);
    const auto steps = t.Roll();
    ASSERT_EQ(steps.size(), c.steps);
    EXPECT_TRUE(steps.back().cupFound);
    EXPECT_EQ(std::make_pair(steps.back().cupX, steps.back().cupY), c.cupTest);
    EXPECT_FALSE(t.s.HoleDone);
    EXPECT_EQ(t.s.Strokes, 2);
    EXPECT_EQ(std::make_pair(t.s.BallX, t.s.BallY), std::make_pair(c.shot.ballX, c.shot.ballY));
    EXPECT_TRUE(t.m.speaker.requests.empty());
    EXPECT_EQ(t.m.gfx.GetPaletteEntry(14), platform::kDefaultPalette[14]);
    EXPECT_TRUE(SameRegion(t.m.gfx, t.Course(), 0, 0, 639, 349));  // the ball is off the screen
    ASSERT_EQ(t.m.events.strokes.size(), 1u);
    const auto& e = t.m.events.strokes[0];
    EXPECT_FALSE(e.holed);
    EXPECT_TRUE(e.out);
    EXPECT_EQ(std::make_pair(e.restX, e.restY), std::make_pair(int{c.shot.ballX}, int{c.shot.ballY}));
    EXPECT_EQ(e.steps, static_cast<int>(c.steps));
  }
}

// A ball that comes to rest against a wall, with the pixel at its centre
// (where the game draws it) on the tip or corner of a wall, never left the
// course: it stays where it rests. Its centre by the roll's own reals
// (Trunc(x + 5)) lies on the fairway beside the wall.
TEST(RollBall, BallRestingAgainstAWallStaysInPlay) {
  struct Case {
    const char* name;
    Shot shot;
    int steps;
    std::pair<int, int> rest;
  };
  const Case cases[] = {
      {"hole 2: against the tip of the left baffle", {2, 430, 280, 280, 150, 55, 48}, 282, {445, 116}},
      {"hole 7: on the corner above", {7, 121, 187, 121, 47, 41, 62}, 225, {121, 77}},
      {"hole 7: on the upper wall's corner", {7, 294, 186, 534, 56, 26, 47}, 218, {520, 165}},
      {"hole 9, first stroke: on the wall's end", {9, 55, 138, 105, 178, 62, 24}, 267, {101, 154}},
      {"hole 9, first stroke: on the gate post", {9, 55, 138, 265, 198, 37, 0}, 235, {190, 117}},
      {"hole 9, first stroke: on the post's other side", {9, 55, 138, 195, 308, 41, 19}, 232, {180, 117}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RollMachine t(c.shot);
    const auto steps = t.Roll();
    ASSERT_EQ(static_cast<int>(steps.size()), c.steps);
    EXPECT_FALSE(t.s.HoleDone);
    EXPECT_EQ(std::make_pair(int{t.s.BallX}, int{t.s.BallY}), c.rest);
    EXPECT_EQ(t.Course().GetPixel(c.rest.first + 5, c.rest.second + 5), course::kWallColour)
        << "the centre pixel is the wall's";
    EXPECT_FALSE(course::BuiltInCourse().MapOfHole(c.shot.hole)->BeyondWalls(stroke::Trunc(steps.back().x + 5),
                                                             stroke::Trunc(steps.back().y + 5)));
    ASSERT_EQ(t.m.events.strokes.size(), 1u);
    EXPECT_FALSE(t.m.events.strokes[0].out);
    EXPECT_EQ(std::make_pair(t.m.events.strokes[0].restX, t.m.events.strokes[0].restY), c.rest);
  }
}

// Every first stroke from hole 2's start at spin 48 up the course, every
// speed and every aim within 160 pixels: a ball at rest is out exactly when
// the pixel at its centre lies beyond the walls (none is, from here), and
// some rest with it on a wall, in play.
TEST(RollBall, SweepOfFirstStrokesJudgesOutOnlyBeyondTheWalls) {
  RollMachine t({2, 430, 280, 430, 270, 1, 48});
  const platform::Graphics ready = t.m.gfx;  // the course with the ball on it
  const game::GameState before = t.s;
  const course::HoleMap& map = *course::BuiltInCourse().MapOfHole(2);
  int rests = 0, onWalls = 0;
  for (int dy = -160; dy <= 0; dy += 10)
    for (int dx = -160; dx <= 160; dx += 10)
      for (int speed = 1; speed <= 69; ++speed) {
        t.m.gfx = ready;
        t.s = before;
        t.s.AimX = static_cast<std::int16_t>(before.BallX + dx);
        t.s.AimY = static_cast<std::int16_t>(before.AimY + dy);
        t.s.Power = static_cast<std::int16_t>(speed);
        RollStep last;
        const auto e = testing_support::ResultOn(
            t.keys, stroke::RollBall(t.s, t.p, {speed, 48}, [&](const RollStep& st) { last = st; }));
        ASSERT_TRUE(e.has_value());
        if (e->holed || last.cupFound) continue;
        ++rests;
        const bool beyond = map.BeyondWalls(last.drawX + 5, last.drawY + 5);
        ASSERT_EQ(e->out, beyond) << "aim (" << t.s.AimX << ", " << t.s.AimY << ") speed " << speed << ": rests at ("
                                  << last.drawX << ", " << last.drawY << ")";
        if (e->out) {
          ASSERT_EQ(std::make_pair(e->restX, e->restY), std::make_pair(430, 280));
        }
        onWalls += ready.GetPixel(last.drawX + 5, last.drawY + 5) == course::kWallColour;
      }
  EXPECT_GT(rests, 30000);
  EXPECT_GT(onWalls, 0);
}

// The jingle's tone requests as the game makes them, in order.
std::vector<int> ExpectedJingle() {
  const int sweepStep[] = {10, 20, 30, 40, 30, 20, 10};
  std::vector<int> tones;
  for (int i = 1; i <= 7; ++i)
    for (int j = 100; j >= 80; --j) {
      for (int k = 1; k <= 50; ++k) tones.push_back(k * sweepStep[i - 1]);
      tones.insert(tones.end(), j - 79, i * 25);
    }
  return tones;
}

TEST(RollBall, DropPlaysTheJingleAndFlashesEntry14) {
  const auto expected = ExpectedJingle();
  ASSERT_EQ(expected.size(), 8967u);
  // Entry 14 keeps the flash's last value, HoleNo + 51. Level shots into
  // the cups of holes 1 and 9; HoleNo 11 is the roll after an abandoned aim,
  // still on hole 1's screen.
  struct Case {
    int hole;
    Shot shot;
    int flash;
  };
  const Case cases[] = {{1, {1, 300, 60, 290, 60, 69, 48}, 52},
                        {9, {9, 585, 137, 575, 137, 69, 48}, 60},
                        {11, {1, 300, 60, 290, 60, 69, 48}, 62}};
  for (const auto& [hole, shot, flash] : cases) {
    SCOPED_TRACE(hole);
    RollMachine t(shot);
    t.s.HoleNo = static_cast<std::int16_t>(hole);
    const auto steps = t.Roll();
    ASSERT_TRUE(t.s.HoleDone);
    EXPECT_EQ(t.m.speaker.requests, expected);
    // The 10 Hz requests lie below the speaker's range and change nothing;
    // silence comes last.
    ASSERT_FALSE(t.m.speaker.changes.empty());
    EXPECT_EQ(t.m.speaker.changes.size(), 8967u - 2 * 21 + 1);
    EXPECT_EQ(t.m.speaker.changes.back().hz, 0);
    EXPECT_EQ(t.m.gfx.GetPaletteEntry(14), flash);
    for (int e = 0; e < 16; ++e) {
      if (e == 14) continue;
      EXPECT_EQ(t.m.gfx.GetPaletteEntry(e), platform::kDefaultPalette[e]) << e;
    }
    // The ball is erased one move beyond the cup test that found the cup.
    EXPECT_TRUE(SameRegion(t.m.gfx, t.Course(), 0, 0, 639, 349));
    // Game time: the roll's steps, then every tone request.
    std::vector<GameDuration> paces(steps.size(), stroke::kRollStepPace);
    paces.insert(paces.end(), 8967, stroke::kToneRequestPace);
    EXPECT_EQ(t.m.clock.steps, paces);
    ASSERT_EQ(t.m.events.strokes.size(), 1u);
    EXPECT_TRUE(t.m.events.strokes[0].holed);
    EXPECT_EQ(t.m.events.strokes[0].hole, hole);
  }
}

TEST(RollBall, ConversionsRoundHalvesAwayAndTruncateTowardsZero) {
  const std::tuple<double, int, int> cases[] = {{2.5, 3, 2},   {-2.5, -3, -2}, {3.7, 4, 3}, {-3.7, -4, -3},
                                                {0.49, 0, 0},  {-0.5, -1, 0},  {0.0, 0, 0}, {516.9999, 517, 516}};
  for (auto [v, rounded, truncated] : cases) {
    EXPECT_EQ(stroke::Round(v), rounded) << v;
    EXPECT_EQ(stroke::Trunc(v), truncated) << v;
  }
}

// Esc at the aim: no gauges, but one more roll with what the last roll left
// in Power (scaled once more) and Spin; the round ends with 100.
TEST(EscPath, FirstAimOfTheRunRollsNowhere) {
  StrokeMachine t;
  t.keys.At(1s, {27});
  EXPECT_TRUE(t.Play(game::PlayRound(t.s, t.p)));
  EXPECT_EQ(t.s.Strokes, 100);
  EXPECT_EQ(t.s.HoleNo, 12);
  ASSERT_EQ(t.m.events.strokes.size(), 1u);
  const auto& e = t.m.events.strokes[0];
  EXPECT_EQ(e.hole, 11);
  EXPECT_EQ(e.stroke, 100);
  EXPECT_EQ(e.steps, 1);
  EXPECT_EQ(std::make_pair(e.restX, e.restY), std::make_pair(522, 280));
  EXPECT_FALSE(e.speed.has_value());
  EXPECT_FALSE(e.spin.has_value());
  EXPECT_FALSE(e.holed);
}

TEST(EscPath, AfterAFullPowerStrokeTheBallRollsOnceMoreAtSpeedTwo) {
  StrokeMachine t;
  t.keys.At(1s, {13});                  // straight up
  t.keys.At(1s + 1170ms, {32});         // speed runs full; spin count 48
  t.keys.At(100s, {27});
  EXPECT_TRUE(t.Play(game::PlayRound(t.s, t.p)));
  EXPECT_EQ(t.s.Strokes, 100);
  ASSERT_EQ(t.m.events.strokes.size(), 2u);
  const auto& first = t.m.events.strokes[0];
  EXPECT_EQ(first.speed, 69);
  EXPECT_EQ(first.spin, 48);
  EXPECT_EQ(first.steps, 271);
  EXPECT_EQ(std::make_pair(first.restX, first.restY), std::make_pair(522, 36));
  const auto& again = t.m.events.strokes[1];
  EXPECT_EQ(again.hole, 11);
  EXPECT_EQ(again.stroke, 100);
  EXPECT_EQ(std::make_pair(again.fromX, again.fromY), std::make_pair(522, 36));
  EXPECT_EQ(std::make_pair(again.aimX, again.aimY), std::make_pair(522, 26));
  EXPECT_FALSE(again.speed.has_value());
  EXPECT_EQ(t.s.Power, 2);
  // Up at 2 * 10 / sqrt(101) a step, off the top wall, and back down.
  EXPECT_EQ(again.steps, 153);
  EXPECT_EQ(std::make_pair(again.restX, again.restY), std::make_pair(522, 133));
}

TEST(EscPath, SpeedTwoStartsTowardsTheRing) {
  RollMachine t({1, 522, 36, 522, 26, 12, 48});  // Power as the last roll left it
  t.s.HoleNo = 11;
  t.s.Strokes = 100;
  const auto steps = t.Roll();
  EXPECT_NEAR(steps[0].y - 36, -2 * 10 / std::sqrt(101.0), 1e-12);
  EXPECT_EQ(t.s.Strokes, 101);
}

}  // namespace

namespace {

// The first course in one stroke, aimed, gauged and rolled as the game does
// it: a bank off the right wall into the upper lane and along it into the
// cup (the first stroke of tests/scripts/full_round.keys).
TEST(StrokeCycle, FirstCourseInOneStroke) {
  StrokeMachine t;
  course::DrawHole(t.s, t.m.gfx, 1);
  t.s.HoleNo = 1;
  t.s.Strokes = 1;
  for (int i = 0; i < 8; ++i) t.keys.At(1s, {0, 73});  // PgUp
  t.keys.At(1s, {0, 77, 0, 77, 13});                    // Right Right Enter
  t.keys.At(1s + 660ms, {32});                          // speed count 66
  t.keys.At(1s + 660ms + 580ms, {32});                  // spin count 58
  EXPECT_TRUE(t.Play(stroke::AimShot(t.s, t.p)));
  const auto counts = testing_support::ResultOn(t.keys, stroke::ReadGauges(t.s, t.p));
  ASSERT_TRUE(counts.has_value());
  EXPECT_EQ(t.s.Power, 66);
  EXPECT_EQ(counts->spin, 58);
  const auto event = testing_support::ResultOn(t.keys, stroke::RollBall(t.s, t.p, *counts));
  ASSERT_TRUE(event.has_value());
  t.m.events.Stroke(*event);
  EXPECT_TRUE(t.Play(stroke::SinkBall(t.s, t.p)));

  EXPECT_TRUE(t.s.HoleDone);
  EXPECT_EQ(t.s.Strokes, 2);
  ASSERT_EQ(t.m.events.strokes.size(), 1u);
  const auto& e = t.m.events.strokes[0];
  EXPECT_EQ(std::make_pair(e.aimX, e.aimY), std::make_pair(622, 190));
  EXPECT_EQ(e.steps, 208);
  EXPECT_EQ(std::make_pair(e.restX, e.restY), std::make_pair(92, 67));
  EXPECT_TRUE(e.holed);
  EXPECT_EQ(t.m.speaker.requests, ExpectedJingle());
  EXPECT_EQ(t.m.speaker.CurrentHz(), 0);
  EXPECT_EQ(t.m.gfx.GetPaletteEntry(14), 52);
}

}  // namespace
