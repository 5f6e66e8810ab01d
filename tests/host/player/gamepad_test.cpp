// A gamepad as keys: button and stick events over time in, the cursor keys,
// Enter and Space out, as a host asks for them at the game's waits and key
// tests. One step per press, a PC keyboard's repeat while held, a corner for
// a diagonal, a dead zone that drift never leaves, and what A and Start mean
// at each phase the game tells.
#include "host/player/gamepad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::Phase;
using host::GamepadInput;
using host::PadButton;
using WallTime = GamepadInput::WallTime;
using Codes = std::vector<std::uint8_t>;

constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80;

// What the hand does at a moment.
struct Act {
  WallTime at;
  std::function<void(GamepadInput&, WallTime)> does;
};
Act Press(WallTime at, PadButton b) {
  return {at, [b](GamepadInput& p, WallTime t) { p.Button(b, true, t); }};
}
Act Release(WallTime at, PadButton b) {
  return {at, [b](GamepadInput& p, WallTime t) { p.Button(b, false, t); }};
}
Act Stick(WallTime at, float x, float y) {
  return {at, [x, y](GamepadInput& p, WallTime t) { p.Stick(x, y, t); }};
}

// A key pressed for the game: when (in whole milliseconds) and which, the
// scan code of a cursor key or the code of any other.
struct Key {
  long ms;
  std::uint8_t code;
  bool operator==(const Key&) const = default;
};
std::string Show(const std::vector<Key>& keys) {
  std::string s;
  for (auto k : keys) s += std::to_string(k.ms) + ":" + std::to_string(k.code) + " ";
  return s;
}

// The game waits at the aim from time 0 to `end`, as the window and the page
// keep it: it asks after every act of the hand and whenever the pad says a
// step falls due, and reads each key at once.
std::vector<Key> AtTheAim(GamepadInput& pad, std::vector<Act> acts, WallTime end) {
  std::vector<Key> keys;
  std::size_t next = 0;
  WallTime now{};
  for (;;) {
    for (;;) {
      const Codes codes = pad.KeysWanted(Phase::kAim, true, now);
      if (codes.empty()) break;
      keys.push_back({static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()),
                      codes.back()});
    }
    std::optional<WallTime> wake = pad.DueAt();
    if (next < acts.size() && (!wake || acts[next].at < *wake)) wake = acts[next].at;
    if (!wake || *wake > end) return keys;
    now = std::max(now, *wake);
    while (next < acts.size() && acts[next].at <= now) acts[next++].does(pad, now);
  }
}

TEST(GamepadInput, StepsOncePerPressAndRepeatsWhileHeldAtAKeyboardsPace) {
  struct Case {
    const char* name;
    std::vector<Act> acts;
    std::vector<Key> keys;
  } cases[] = {
      {"a tap: one step, once the corner's time is over",
       {Press(0ms, PadButton::kRight), Release(80ms, PadButton::kRight)},
       {{30, kRight}}},
      {"a tap shorter than that: the step at once on letting go",
       {Press(0ms, PadButton::kLeft), Release(10ms, PadButton::kLeft)},
       {{10, kLeft}}},
      {"two taps: two steps",
       {Press(0ms, PadButton::kDown), Release(60ms, PadButton::kDown), Press(150ms, PadButton::kDown),
        Release(220ms, PadButton::kDown)},
       {{30, kDown}, {180, kDown}}},
      {"held for a second: half a second, then 10.9 a second",
       {Press(0ms, PadButton::kUp), Release(1000ms, PadButton::kUp)},
       {{30, kUp}, {500, kUp}, {591, kUp}, {683, kUp}, {775, kUp}, {866, kUp}, {958, kUp}}},
      {"a corner, its switches 12 ms apart: one diagonal step",
       {Press(0ms, PadButton::kUp), Press(12ms, PadButton::kRight), Release(100ms, PadButton::kRight),
        Release(108ms, PadButton::kUp)},
       {{30, kPgUp}}},
      {"a corner whose second switch is seen only as the first step falls due",
       {Press(0ms, PadButton::kLeft), Press(30ms, PadButton::kUp), Release(60ms, PadButton::kUp),
        Release(60ms, PadButton::kLeft)},
       {{30, kHome}}},
      {"a corner held: the diagonal repeats; its switches let go apart step no more",
       {Press(0ms, PadButton::kDown), Press(5ms, PadButton::kLeft), Release(560ms, PadButton::kDown),
        Release(570ms, PadButton::kLeft)},
       {{30, kEnd}, {500, kEnd}}},
      {"a second direction joined later is a new press",
       {Press(0ms, PadButton::kUp), Press(200ms, PadButton::kLeft), Release(300ms, PadButton::kLeft),
        Release(300ms, PadButton::kUp)},
       {{30, kUp}, {230, kHome}}},
      {"one switch of a held corner let go: the other repeats on",
       {Press(0ms, PadButton::kUp), Press(0ms, PadButton::kRight), Release(400ms, PadButton::kRight),
        Release(700ms, PadButton::kUp)},
       {{30, kPgUp}, {500, kUp}, {591, kUp}, {683, kUp}}},
      {"the stick pushed up and to the right, held: the corner's key",
       {Stick(0ms, 0.7f, -0.7f), Stick(600ms, 0.1f, -0.1f)},
       {{30, kPgUp}, {500, kPgUp}, {591, kPgUp}}},
      {"the stick pushed left, let go and pushed again",
       {Stick(0ms, -0.9f, 0.1f), Stick(100ms, 0, 0), Stick(200ms, -1, 0), Stick(250ms, 0, 0)},
       {{30, kLeft}, {230, kLeft}}},
      {"the D-pad wins over the stick",
       {Stick(0ms, 0, 1), Press(100ms, PadButton::kLeft), Release(200ms, PadButton::kLeft), Stick(210ms, 0, 0)},
       {{30, kDown}, {130, kLeft}, {210, kDown}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GamepadInput pad;
    const auto keys = AtTheAim(pad, c.acts, 3s);
    EXPECT_EQ(keys, c.keys) << Show(keys);
  }
}

TEST(GamepadInput, ADriftingStickNeverMovesTheRing) {
  // A worn stick at rest: up to a third of its reach, wandering every 10 ms
  // for ten seconds; and one held on the border of two eighths, trembling
  // across it.
  std::vector<Act> drift, border;
  for (int i = 0; i < 1000; ++i) {
    const double a = i * 0.7, r = 0.2 + 0.13 * std::sin(i * 0.31);
    drift.push_back(Stick(i * 10ms, static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))));
    const double b = 22.5 + (i % 2 ? 6.0 : -6.0), rad = b * 3.14159265 / 180;
    border.push_back(Stick(i * 10ms, static_cast<float>(0.9 * std::cos(rad)), static_cast<float>(0.9 * std::sin(rad))));
  }
  GamepadInput resting;
  EXPECT_EQ(AtTheAim(resting, drift, 10s), std::vector<Key>{});
  // The trembling stick points one way only: a press, then its repeat.
  GamepadInput trembling;
  const auto keys = AtTheAim(trembling, border, 1s);
  ASSERT_FALSE(keys.empty());
  for (auto k : keys) EXPECT_EQ(k.code, keys.front().code) << Show(keys);
  EXPECT_EQ(keys.size(), 7u) << Show(keys);
}

TEST(GamepadInput, AAndStartByThePhaseTheGameTells) {
  const auto t = [](int ms) { return WallTime(std::chrono::milliseconds(ms)); };
  GamepadInput pad;
  // The aim: A and Start confirm, with Enter.
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, true, t(0)), Codes{});
  pad.Button(PadButton::kA, true, t(1));
  pad.Button(PadButton::kA, false, t(2));
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, false, t(3)), Codes{}) << "the aim's first tests throw keys away";
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, true, t(3)), Codes{13});
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, true, t(4)), Codes{});
  // A step pressed before A goes before the Enter.
  pad.Button(PadButton::kRight, true, t(10));
  pad.Button(PadButton::kA, true, t(12));
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, true, t(20)), Codes{}) << "the corner's time";
  EXPECT_EQ(pad.DueAt(), t(40));
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, true, t(40)), (Codes{0, kRight}));
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, true, t(40)), Codes{13});
  pad.Button(PadButton::kRight, false, t(41));
  pad.Button(PadButton::kA, false, t(41));

  // The gauges test for a key: A is Space, Start Enter, one press a gauge.
  EXPECT_EQ(pad.KeysWanted(Phase::kSpeed, false, t(50)), Codes{});
  pad.Button(PadButton::kA, true, t(55));
  pad.Button(PadButton::kStart, true, t(56));
  pad.Button(PadButton::kA, true, t(57));  // a third: more than the gauges take
  EXPECT_EQ(pad.KeysWanted(Phase::kSpeed, false, t(60)), Codes{32});
  EXPECT_EQ(pad.KeysWanted(Phase::kSpin, false, t(70)), Codes{13});
  EXPECT_EQ(pad.KeysWanted(Phase::kSpin, false, t(80)), Codes{});
  // Presses during the roll (the last phase told is the spin gauge's) are
  // thrown away by the next aim, as typed keys are.
  pad.Button(PadButton::kA, true, t(900));
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, false, t(2000)), Codes{});
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, true, t(2000)), Codes{});
  EXPECT_EQ(pad.DueAt(), std::nullopt) << "nothing held, nothing to wake for";

  // The name: a pad types none; A means nothing, Start ends it.
  EXPECT_EQ(pad.KeysWanted(Phase::kName, true, t(3000)), Codes{});
  pad.Button(PadButton::kA, true, t(3001));
  pad.Button(PadButton::kUp, true, t(3002));
  EXPECT_EQ(pad.KeysWanted(Phase::kName, true, t(3100)), Codes{});
  pad.Button(PadButton::kUp, false, t(3101));
  pad.Button(PadButton::kStart, true, t(3102));
  EXPECT_EQ(pad.KeysWanted(Phase::kName, true, t(3103)), Codes{13});

  // The board: A goes on to a new round.
  EXPECT_EQ(pad.KeysWanted(Phase::kBoard, true, t(4000)), Codes{});
  pad.Button(PadButton::kA, true, t(4001));
  EXPECT_EQ(pad.KeysWanted(Phase::kBoard, false, t(4002)), Codes{}) << "only a wait takes it";
  EXPECT_EQ(pad.KeysWanted(Phase::kBoard, true, t(4002)), Codes{13});
}

TEST(GamepadInput, AHeldDirectionStepsOnlyAtTheAimAndGoesOnAtTheNext) {
  const auto t = [](int ms) { return WallTime(std::chrono::milliseconds(ms)); };
  GamepadInput pad;
  EXPECT_EQ(pad.KeysWanted(Phase::kSpin, false, t(0)), Codes{});
  pad.Stick(0, 1, t(10));
  EXPECT_EQ(pad.DueAt(), std::nullopt) << "no wake-up while the gauge runs";
  EXPECT_EQ(pad.KeysWanted(Phase::kSpin, false, t(100)), Codes{});
  // Still held when the aim waits: the ring goes on down at once, then at
  // the repeat's pace.
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, false, t(1500)), Codes{});
  EXPECT_EQ(pad.KeysWanted(Phase::kAim, true, t(1500)), (Codes{0, kDown}));
  EXPECT_EQ(pad.DueAt(), t(1500) + GamepadInput::kRepeatEvery);
  pad.Gone(t(1550));
  EXPECT_EQ(pad.DueAt(), std::nullopt) << "a pad that went away holds nothing";
}

}  // namespace
