// Mouse and touch as keys: the ring's target on its grid and within its
// bounds, the cursor keys that take it there (played through the game's own
// aim), and what a click means at each phase the game tells: the aim, the
// gauges, the name and the board.
#include "host/player/pointer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "screens/screens.h"
#include "stroke/stroke.h"
#include "tests/support/fake_platform.h"

namespace {

using namespace std::chrono_literals;
using host::KeysToward;
using host::OnRing;
using platform::Phase;
using host::Point;
using host::PointerInput;
using host::Ring;
using host::RingTarget;
using Codes = std::vector<std::uint8_t>;

TEST(RingTarget, NearestPlaceTheKeysReach) {
  struct Case {
    const char* name;
    Ring ring;
    Point click;
    std::optional<Ring> target;
  } cases[] = {
      // Hole 1: the ball at (522, 280), the ring above it.
      {"on the ring's middle: where it stands", {522, 270}, {527, 275}, Ring{522, 270}},
      {"the grid runs from where the ring stands", {522, 270}, {300, 100}, Ring{292, 100}},
      {"4 pixels off the grid: back to it", {522, 270}, {531, 279}, Ring{522, 270}},
      {"a tie goes right and down", {300, 100}, {310, 110}, Ring{310, 110}},
      {"top-left corner: the first place inside the bounds", {522, 270}, {0, 0}, Ring{2, 10}},
      {"bottom-right corner", {522, 270}, {639, 349}, Ring{622, 330}},
      {"the panel lies within reach", {522, 270}, {30, 260}, Ring{22, 260}},
      {"a ring at x 6 still reaches -4", {6, 100}, {0, 105}, Ring{-4, 100}},
      {"a ring at x 5 goes no further left", {5, 100}, {0, 105}, Ring{5, 100}},
      {"a ring at y 339 can come back there", {300, 329}, {305, 349}, Ring{300, 339}},
      {"a ring at y 1 stays at the top", {300, 1}, {305, 0}, Ring{300, 1}},
      {"left of the screen: nothing", {522, 270}, {-1, 100}, std::nullopt},
      {"right of the screen: nothing", {522, 270}, {640, 100}, std::nullopt},
      {"below the screen: nothing", {522, 270}, {100, 350}, std::nullopt},
      {"above the screen: nothing", {522, 270}, {100, -1}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RingTarget(c.ring, c.click), c.target);
  }
}

TEST(RingTarget, OnRingIsItsElevenByElevenImage) {
  EXPECT_TRUE(OnRing({522, 270}, {522, 270}));
  EXPECT_TRUE(OnRing({522, 270}, {532, 280}));
  EXPECT_FALSE(OnRing({522, 270}, {533, 280}));
  EXPECT_FALSE(OnRing({522, 270}, {521, 275}));
  EXPECT_TRUE(OnRing({-4, 100}, {0, 105}));  // off the screen's edge, still where it is
}

// The codes, played through the game's own aim, leave the ring on the
// target, with one key per step of the longer axis.
Ring Aimed(Ring start, const Codes& codes) {
  testing_support::FakeMachine m;
  game::GameState s;
  screens::InitScreen(s, m.p);
  s.HoleNo = 1;
  s.Strokes = 1;
  s.BallX = start.x;
  s.BallY = static_cast<std::int16_t>(start.y + 10);
  m.keyboard.Pause();  // the keys come while the aim waits, not before
  for (auto c : codes) m.keyboard.Press({c});
  m.keyboard.Press({platform::key::kEnter});
  EXPECT_TRUE(m.Play(stroke::AimShot(s, m.p)));
  return {s.AimX, s.AimY};
}

TEST(KeysToward, TheGameTakesTheRingToTheTarget) {
  const Ring starts[] = {{522, 270}, {6, 100}, {300, 339}, {619, 11}, {350, 170}};
  const Point clicks[] = {{0, 0},     {639, 349}, {639, 0},   {0, 349}, {320, 175},
                          {527, 275}, {100, 300}, {611, 123}, {5, 5},   {450, 40}};
  for (Ring start : starts) {
    for (Point click : clicks) {
      SCOPED_TRACE(testing::Message() << "from " << start.x << "," << start.y << " to a click at " << click.x << ","
                                      << click.y);
      Ring target = *RingTarget(start, click);
      Codes codes = KeysToward(start, target);
      EXPECT_EQ(Aimed(start, codes), target);
      int steps = std::max(std::abs(target.x - start.x), std::abs(target.y - start.y)) / 10;
      EXPECT_EQ(codes.size(), 2u * steps);
      for (std::size_t i = 0; i < codes.size(); i += 2) EXPECT_EQ(codes[i], 0);
    }
  }
}

TEST(KeysToward, StopsWhereTheKeysCannotGoOn) {
  // Off the grid or past a bound: as far as the keys go, never for ever.
  EXPECT_EQ(KeysToward({5, 100}, {-5, 100}), Codes{});
  EXPECT_EQ(KeysToward({300, 330}, {300, 350}), Codes{});
  EXPECT_EQ(KeysToward({300, 329}, {300, 349}), (Codes{0, 80}));
  EXPECT_EQ(KeysToward({300, 100}, {280, 80}), (Codes{0, 71, 0, 71}));
  EXPECT_EQ(KeysToward({300, 100}, {330, 110}), (Codes{0, 81, 0, 77, 0, 77}));
}

// The calls a host gets from the game, played by hand: the phase the game
// told, and where it shows the ring.
constexpr Ring kHole1{522, 270};

// The game reads every code it is given.
struct Host {
  PointerInput pointer;
  PointerInput::WallTime now{};  // the wall clock, moved on by hand where it matters
  Codes Wait(Phase phase, Ring ring = kHole1) { return Read(pointer.KeysWanted(phase, ring, true, now)); }
  Codes Test(Phase phase, Ring ring = kHole1) { return Read(pointer.KeysWanted(phase, ring, false, now)); }
  Codes Read(Codes codes) {
    for (auto c : codes) pointer.KeyRead(c);
    return codes;
  }
};

TEST(PointerInput, ClickAimsKeyByKeyAndAClickOnTheRingConfirms) {
  Host h;
  h.Wait(Phase::kAim);
  h.pointer.Down({300, 100});
  h.pointer.Up({300, 100});
  // One key per wait, from where the game shows the ring.
  Ring ring = kHole1;
  Codes all;
  for (int i = 0; i < 100; ++i) {
    Codes c = h.Wait(Phase::kAim, ring);
    if (c.empty()) break;
    ASSERT_EQ(c.size(), 2u);
    all.insert(all.end(), c.begin(), c.end());
    ring = Aimed(ring, c);
  }
  EXPECT_EQ(ring, (Ring{292, 100}));
  EXPECT_EQ(all, KeysToward({522, 270}, {292, 100}));
  // Pressing the ring does nothing until it is let go: then Enter.
  h.pointer.Down({297, 105});
  EXPECT_EQ(h.Wait(Phase::kAim, ring), Codes{});
  h.pointer.Up({297, 105});
  EXPECT_EQ(h.Wait(Phase::kAim, ring), Codes{13});
  EXPECT_EQ(h.Wait(Phase::kAim, ring), Codes{});
}

TEST(PointerInput, DraggingMovesTheRingAndDoesNotConfirm) {
  // A finger's reach as a phone in portrait gives it: 22 CSS pixels over a
  // picture 390 CSS pixels wide.
  constexpr int kFinger = 36;
  struct Case {
    const char* name;
    std::vector<Point> path;  // pressed at the first, let go at the last
    Ring ring;
    bool confirmed;
    int reach = 0;
  } cases[] = {
      {"drag from the ball to the left", {{540, 285}, {500, 280}, {400, 200}}, {392, 200}, false},
      {"drag from the ring", {{527, 275}, {530, 270}, {560, 240}}, {552, 240}, false},
      {"wiggle on the ring: a click", {{527, 275}, {529, 277}, {526, 274}}, {522, 270}, true},
      {"past the picture's edge: along it", {{527, 275}, {700, 275}, {900, -50}}, {622, 10}, false},
      {"pressed on the bars: nothing", {{-20, 100}, {100, 100}}, {522, 270}, false},
      // A finger only aims: a tap takes the ring to it, however near.
      {"finger: a tap on the ring's middle: nothing", {{527, 275}}, {522, 270}, false, kFinger},
      {"finger: a tap 4 pixels off the middle: nothing, the ring is there", {{531, 279}}, {522, 270}, false, kFinger},
      {"finger: a tap 6 pixels right of the middle: one step right", {{533, 275}}, {532, 270}, false, kFinger},
      {"finger: a tap 17 page pixels (28 here) below the middle: there, no strike", {{527, 303}}, {522, 300}, false, kFinger},
      {"finger: a tap a finger's width off: there, no strike", {{527, 311}}, {522, 310}, false, kFinger},
      {"finger: a tap further off takes the ring there", {{467, 275}}, {462, 270}, false, kFinger},
      {"finger: a wobble of a tap on the ring: nothing", {{527, 275}, {535, 280}, {527, 276}}, {522, 270}, false, kFinger},
      // A mouse strikes only on the ring's 11x11 image, pressed and let go there.
      {"mouse: on the ring's last column", {{532, 280}}, {522, 270}, true},
      {"mouse: one pixel right of the ring", {{533, 275}}, {532, 270}, false},
      {"mouse: one pixel below the ring", {{527, 281}}, {522, 280}, false},
      {"mouse: one pixel left of the ring", {{521, 275}}, {512, 270}, false},
      {"mouse: one pixel above the ring", {{527, 269}}, {522, 260}, false},
      {"finger: a drag anywhere carries the ring as far", {{100, 100}, {110, 100}, {60, 50}}, {482, 220}, false, kFinger},
      {"finger: a drag from the bars", {{-20, 400}, {-120, 400}}, {422, 270}, false, kFinger},
      {"finger: a drag back to where it began", {{527, 275}, {600, 275}, {527, 275}}, {522, 270}, false, kFinger},
      {"finger: a tap on the bars: nothing", {{-20, 100}}, {522, 270}, false, kFinger},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host h;
    Ring ring = kHole1;
    h.Wait(Phase::kAim, ring);
    bool confirmed = false;
    auto play = [&] {
      for (Codes k = h.Wait(Phase::kAim, ring); !k.empty(); k = h.Wait(Phase::kAim, ring)) {
        if (k == Codes{13}) confirmed = true;
        else ring = Aimed(ring, k);
      }
    };
    h.pointer.Down(c.path.front(), c.reach);
    play();
    for (std::size_t i = 1; i < c.path.size(); ++i) {
      h.pointer.Move(c.path[i]);
      play();
    }
    h.pointer.Up(c.path.back());
    play();
    EXPECT_EQ(ring, c.ring);
    EXPECT_EQ(confirmed, c.confirmed);
  }
}

TEST(PointerInput, ClicksStopTheGaugesOnlyAtTheirTests) {
  Host h;
  h.Wait(Phase::kAim);
  h.Test(Phase::kSpeed);  // the speed gauge's first test
  h.pointer.Down({10, 10});
  h.pointer.Up({10, 10});
  EXPECT_EQ(h.Wait(Phase::kSpeed), Codes{}) << "a gauge never waits; nothing is pressed at a wait";
  EXPECT_EQ(h.Test(Phase::kSpeed), Codes{32});
  h.pointer.Down({10, 10});
  h.pointer.Down({10, 10});
  h.pointer.Down({10, 10});  // a third press has no gauge left to stop
  EXPECT_EQ(h.Test(Phase::kSpeed), Codes{32});
  EXPECT_EQ(h.Test(Phase::kSpin), Codes{32}) << "a double click stops both gauges";
  EXPECT_EQ(h.Test(Phase::kSpin), Codes{});
  // A click during the last roll never reaches the name entry.
  h.pointer.Down({10, 10});
  EXPECT_EQ(h.Wait(Phase::kName), Codes{});
}

// The speed gauge's tests come every 10 ms; its last one at 680 ms finds
// nothing and the gauge runs out, and the spin gauge's tests follow from
// 700 ms. A click or the big button pressed at `at` is handed over then,
// and seen at the next test.
TEST(PointerInput, APressJustAfterAGaugeRanOutDoesNotStopTheNext) {
  constexpr auto kLastSpeedTest = 680ms;
  struct Case {
    const char* name;
    std::optional<std::uint8_t> read;  // the key the game read at the last speed test
    PointerInput::WallTime at;
    bool act;  // the big button, not a click
    std::optional<PointerInput::WallTime> stopsAt;
  } cases[] = {
      {"ran out, clicked before the spin gauge's first test", std::nullopt, 690ms, false, std::nullopt},
      {"ran out, tapped 100 ms later", std::nullopt, 780ms, false, std::nullopt},
      {"ran out, the big button 240 ms later", std::nullopt, 920ms, true, std::nullopt},
      {"ran out, clicked 250 ms later", std::nullopt, 930ms, false, 940ms},
      {"ran out, the big button 400 ms later", std::nullopt, 1080ms, true, 1090ms},
      {"ran out with a key that stops nothing read at its last test", std::uint8_t{'x'}, 780ms, false, std::nullopt},
      {"stopped by a typed Space: the next click stops the spin gauge", std::uint8_t{32}, 690ms, false, 700ms},
      {"stopped by a typed Enter", std::uint8_t{13}, 780ms, true, 790ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host h;
    h.Wait(Phase::kAim);
    for (h.now = 0ms; h.now <= kLastSpeedTest; h.now += 10ms) EXPECT_EQ(h.Test(Phase::kSpeed), Codes{});
    if (c.read) h.pointer.KeyRead(*c.read);
    std::optional<PointerInput::WallTime> stopped;
    bool pressed = false;
    for (h.now = 700ms; h.now <= 1500ms && !stopped; h.now += 10ms) {
      if (!pressed && h.now > c.at) {
        if (c.act) h.pointer.Act();
        else h.pointer.Down({10, 10});
        pressed = true;
      }
      if (h.Test(Phase::kSpin) == Codes{32}) stopped = h.now;
    }
    EXPECT_EQ(stopped, c.stopsAt);
  }
}

TEST(PointerInput, NameEntryTakesNoClicksAndTheBoardContinues) {
  Host h;
  h.Wait(Phase::kName);
  h.pointer.Down({100, 100});
  h.pointer.Up({100, 100});
  EXPECT_EQ(h.Wait(Phase::kName), Codes{});
  EXPECT_EQ(h.Test(Phase::kBoard), Codes{});
  EXPECT_EQ(h.Wait(Phase::kBoard), Codes{});
  h.pointer.Down({-50, 900});  // anywhere, the bars too
  h.pointer.Up({-50, 900});
  EXPECT_EQ(h.Wait(Phase::kBoard), Codes{13});
  EXPECT_EQ(h.Wait(Phase::kBoard), Codes{});
}

TEST(PointerInput, TheBigButtonStrikesStopsAndGoesOn) {
  Host h;
  h.Wait(Phase::kAim);
  h.pointer.Down({100, 100}, 36);  // a drag under way: the ring goes first
  h.pointer.Move({80, 100});
  h.pointer.Act();
  EXPECT_EQ(h.Wait(Phase::kAim), (Codes{0, 75}));
  EXPECT_EQ(h.Wait(Phase::kAim, {512, 270}), (Codes{0, 75}));
  EXPECT_EQ(h.Wait(Phase::kAim, {502, 270}), Codes{13});
  h.pointer.Up({80, 100});
  EXPECT_EQ(h.Wait(Phase::kAim, {502, 270}), Codes{});
  h.pointer.Act();  // before the gauge shows: it belongs to the aim, which is over
  EXPECT_EQ(h.Test(Phase::kSpeed), Codes{});
  h.pointer.Act();
  EXPECT_EQ(h.Test(Phase::kSpeed), Codes{32});
  h.pointer.Act();
  EXPECT_EQ(h.Test(Phase::kSpin), Codes{32});
  h.Wait(Phase::kName);
  h.pointer.Act();
  EXPECT_EQ(h.Wait(Phase::kName), Codes{});
  h.Wait(Phase::kBoard);
  h.pointer.Act();
  EXPECT_EQ(h.Wait(Phase::kBoard), Codes{13});
}

TEST(PointerInput, EscTakesASecondPressWithinTwoSeconds) {
  using A = PointerInput::EscAnswer;
  struct Case {
    const char* name;
    Phase phase;
    std::vector<PointerInput::WallTime> presses;
    std::vector<A> answers;
    Codes sent;
  } cases[] = {
      {"aim: twice in a second", Phase::kAim, {10s, 11s}, {A::kAsking, A::kSent}, {27}},
      {"aim: twice at exactly two seconds", Phase::kAim, {10s, 12s}, {A::kAsking, A::kSent}, {27}},
      {"aim: too slow, asked again", Phase::kAim, {10s, 12001ms}, {A::kAsking, A::kAsking}, {}},
      {"aim: too slow, then quick", Phase::kAim, {10s, 13s, 14s}, {A::kAsking, A::kAsking, A::kSent}, {27}},
      {"board: twice", Phase::kBoard, {1s, 2s}, {A::kAsking, A::kSent}, {27}},
      {"name entry: Esc means nothing there", Phase::kName, {1s, 2s}, {A::kIgnored, A::kIgnored}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host h;
    h.Wait(c.phase);
    std::vector<A> answers;
    for (auto t : c.presses) answers.push_back(h.pointer.Esc(t));
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(h.pointer.EscEndsGame(), c.phase == Phase::kBoard);
    EXPECT_EQ(h.Wait(c.phase), c.sent);
    EXPECT_FALSE(h.pointer.EscAsking(c.presses.back() + 3s));
  }
}

TEST(PointerInput, EscDuringTheGaugesIsIgnoredAndAnAskEndsWithItsMoment) {
  Host h;
  h.Wait(Phase::kAim);
  EXPECT_EQ(h.pointer.Esc(1s), PointerInput::EscAnswer::kAsking);
  EXPECT_TRUE(h.pointer.EscAsking(2s));
  EXPECT_EQ(h.pointer.EscAskEnds(), std::optional<PointerInput::WallTime>(3s));
  // The player confirms with the keyboard instead: the gauges run, and the
  // question is gone with the aim.
  h.Test(Phase::kSpeed);
  EXPECT_FALSE(h.pointer.EscAsking(2s));
  EXPECT_EQ(h.pointer.Esc(2s), PointerInput::EscAnswer::kIgnored);
  EXPECT_EQ(h.Test(Phase::kSpeed), Codes{});
}

}  // namespace
