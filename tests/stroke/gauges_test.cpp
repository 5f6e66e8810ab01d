// The speed and spin gauges: what stops them, the readings they give, what
// they draw, and nothing at all after an abandoned aim.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "stroke/stroke.h"
#include "tests/stroke/stroke_machine.h"

namespace {

using namespace stroke_testing;

TEST(StopKeyPressed, ReadsOneCodeAndStopsOnlyOnSpaceOrEnter) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> codes;
    std::vector<bool> results;  // one test per entry
    std::uint8_t lastKey;
    std::size_t left;
  } cases[] = {
      {"no key: false, LastKey kept", {}, {false, false}, 99, 0},
      {"Space", {32, 'a'}, {true}, 32, 1},
      {"Enter", {13}, {true}, 13, 0},
      {"another key is used up", {'a', 32}, {false, true}, 32, 0},
      {"a cursor key costs two tests", {0, 72, 13}, {false, false, true}, 13, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StrokeMachine t;
    t.s.LastKey = 99;
    for (auto code : c.codes) t.keys.At(0s, {code});
    for (std::size_t i = 0; i < c.results.size(); ++i)
      EXPECT_EQ(testing_support::ResultOn(t.keys, stroke::StopKeyPressed(t.s, t.p, platform::Phase::kSpeed)), c.results[i]) << i;
    EXPECT_EQ(t.s.LastKey, c.lastKey);
    EXPECT_EQ(t.keys.Left(), c.left);
  }
}

// Line k of a gauge is drawn and followed by 10 ms of waiting, so the key
// test after the speed gauge's k-th line happens at k*10 ms, and the one
// after the spin gauge's k-th line at (speed + k)*10 ms.
TEST(ReadGauges, ReadingsFollowTheStopKeys) {
  struct Key {
    GameDuration at;
    std::uint8_t code;
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int power, spinCount;
    double spin;
  } cases[] = {
      {"nothing pressed: both run full", {}, 69, 99, 0.00255},
      {"Space while the first line shows", {{5ms, 32}}, 1, 99, 0.00255},
      {"a second Enter typed with the aim", {{0ms, 13}}, 1, 99, 0.00255},
      {"stopped after the 50th and 60th lines", {{500ms, 32}, {1100ms, 32}}, 50, 60, 0.0006},
      {"a stop key after the 69th line stops the spin gauge at 1", {{685ms, 32}}, 69, 1, -0.00235},
      {"other codes are read one per test", {{0ms, 'a'}, {0ms, 0}, {0ms, 72}, {0ms, 'x'}, {0ms, 13}}, 5, 99,
       0.00255},
      {"spin 47", {{100ms, 13}, {570ms, 13}}, 10, 47, -0.00005},
      {"spin 48 is no spin", {{100ms, 13}, {580ms, 13}}, 10, 48, 0.0},
      {"spin 50: the bar at the centre marks", {{100ms, 13}, {600ms, 13}}, 10, 50, 0.0001},
      {"stopped after the 68th line, the last one tested", {{680ms, 13}}, 68, 99, 0.00255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StrokeMachine t;
    t.s.HoleNo = 1;
    for (const auto& k : c.keys) t.keys.At(k.at, {k.code});
    const auto counts = testing_support::ResultOn(t.keys, stroke::ReadGauges(t.s, t.p));
    ASSERT_TRUE(counts.has_value());
    EXPECT_EQ(t.s.Power, c.power);
    EXPECT_DOUBLE_EQ(t.s.Spin, c.spin);
    EXPECT_EQ(counts->speed, std::optional<int>(c.power));
    EXPECT_EQ(counts->spin, std::optional<int>(c.spinCount));
    EXPECT_EQ(t.keys.Left(), 0u);
    // 10 ms after every line and no other waiting.
    EXPECT_EQ(t.m.clock.steps, std::vector<GameDuration>(c.power + c.spinCount, 10ms));
  }
}

TEST(ReadGauges, BarsFillTheGaugesFromBottomAndLeft) {
  StrokeMachine t;
  t.s.HoleNo = 1;
  t.keys.At(500ms, {32});
  t.keys.At(1100ms, {32});
  const platform::Graphics before = t.m.gfx;
  EXPECT_TRUE(t.Play(stroke::ReadGauges(t.s, t.p)));
  const auto& g = t.m.gfx;
  EXPECT_EQ(CountColour(g, 21, 250, 39, 299, 9), 19 * 50);  // the 50 lowest rows
  EXPECT_EQ(CountColour(g, 21, 231, 39, 249, 0), 19 * 19);
  EXPECT_EQ(CountColour(g, 51, 286, 110, 299, 9), 60 * 14);  // the 60 leftmost columns
  EXPECT_EQ(CountColour(g, 111, 286, 149, 299, 0), 39 * 14);
  // Nothing outside the insides changes.
  platform::Graphics expect = before;
  expect.SetColor(9);
  for (int y = 250; y <= 299; ++y) expect.Line(21, y, 39, y);
  for (int x = 51; x <= 110; ++x) expect.Line(x, 286, x, 299);
  EXPECT_TRUE(SameRegion(g, expect, 0, 0, 639, 349));
}

TEST(ReadGauges, FullGaugesCoverTheirInsides) {
  StrokeMachine t;
  t.s.HoleNo = 9;
  EXPECT_TRUE(t.Play(stroke::ReadGauges(t.s, t.p)));
  EXPECT_EQ(CountColour(t.m.gfx, 21, 231, 39, 299, 9), 19 * 69);
  EXPECT_EQ(CountColour(t.m.gfx, 51, 286, 149, 299, 9), 99 * 14);
  EXPECT_EQ(t.m.gfx.GetPixel(100, 284), 12);  // centre marks stay
  EXPECT_EQ(t.m.gfx.GetPixel(100, 301), 12);
}

TEST(ReadGauges, AfterAnAbandonedAimNothingHappens) {
  StrokeMachine t;
  t.s.HoleNo = 11;
  t.s.Power = 12;
  t.s.Spin = 0.001;
  t.keys.At(0s, {32, 13});
  const platform::Graphics before = t.m.gfx;
  const auto counts = testing_support::ResultOn(t.keys, stroke::ReadGauges(t.s, t.p));
  ASSERT_TRUE(counts.has_value());
  EXPECT_EQ(t.s.Power, 12);
  EXPECT_EQ(t.s.Spin, 0.001);
  EXPECT_FALSE(counts->speed.has_value());
  EXPECT_FALSE(counts->spin.has_value());
  EXPECT_EQ(t.keys.Left(), 2u);
  EXPECT_TRUE(t.m.clock.steps.empty());
  EXPECT_TRUE(SameRegion(t.m.gfx, before, 0, 0, 639, 349));
}

}  // namespace
