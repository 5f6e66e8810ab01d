// The scripted keyboard on game time: when untimed and timed keys are
// pressed, how the clock jumps, when snaps are taken, and how a run stops.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/script/script_keyboard.h"

namespace {

using namespace std::chrono_literals;
using host::GameClock;
using host::ParseKeyScript;
using host::ScriptKeyboard;

// The run ended from outside the game, and why.
struct Stopped {
  std::string reason;
};

// The keyboard and clock as the headless runner drives them, one game call
// at a time: a wait for a key is fed from the script, and whatever would
// end the run throws Stopped.
struct Machine {
  explicit Machine(const std::string& script, platform::GameDuration limit = platform::GameDuration::max())
      : clock(limit), keyboard(ParseKeyScript(script), clock, [this](const std::string& path) {
          snaps.emplace_back(path, clock.Now());
          return true;
        }) {}
  GameClock clock;
  std::vector<std::pair<std::string, platform::GameDuration>> snaps;
  ScriptKeyboard keyboard;

  void Delay(int ms) {
    if (!clock.Advance(std::chrono::milliseconds(ms))) throw Stopped{"max-game-time"};
  }
  bool KeyPressed() {
    const bool pressed = keyboard.KeyPressed();
    if (keyboard.Interrupted()) throw Stopped{keyboard.StopReason()};
    return pressed;
  }
  void WaitForKey() {
    if (!keyboard.HasKey() && !keyboard.Feed()) throw Stopped{keyboard.StopReason()};
  }
  std::uint8_t ReadKey() {
    WaitForKey();
    return keyboard.TakeKey();
  }
};

// A gauge as the game runs it: a step, 10 ms, then a stop-key test that
// reads one code; Space or Enter stops it. Returns the count.
int RunGauge(Machine& m, int steps) {
  int n = 0;
  for (;;) {
    ++n;
    m.Delay(10);
    if (n >= steps) return n;
    if (m.KeyPressed()) {
      auto code = m.ReadKey();
      if (code == 32 || code == 13) return n;
    }
  }
}

std::string StopReason(auto&& action) {
  try {
    action();
  } catch (const Stopped& s) {
    return s.reason;
  }
  return "not stopped";
}

TEST(ScriptKeyboard, TimedKeysStopTheGaugesAtTheirCounts) {
  Machine m("Enter +500 Space +600 Space");
  EXPECT_EQ(m.ReadKey(), 13);  // the aim
  EXPECT_EQ(RunGauge(m, 69), 50);
  EXPECT_EQ(RunGauge(m, 99), 60);
  EXPECT_EQ(m.clock.Now(), 1100ms);
}

TEST(ScriptKeyboard, UntimedKeysWaitForTheGameToWait) {
  Machine m("Enter Space");
  EXPECT_FALSE(m.KeyPressed());  // nothing is typed ahead
  EXPECT_EQ(m.ReadKey(), 13);
  // The game throws away type-ahead; the next key is not lost to it.
  while (m.KeyPressed()) m.ReadKey();
  m.Delay(70);
  EXPECT_FALSE(m.KeyPressed());
  EXPECT_EQ(m.ReadKey(), 32);
  EXPECT_EQ(m.clock.Now(), 70ms);  // waiting for an untimed key takes no time
}

TEST(ScriptKeyboard, WaitingJumpsTheClockToATimedKey) {
  Machine m("+250 Enter +100 Space +0 Esc");
  m.WaitForKey();
  EXPECT_EQ(m.clock.Now(), 250ms);
  EXPECT_EQ(m.ReadKey(), 13);
  m.Delay(300);  // already past the next key's time: no jump
  EXPECT_EQ(m.ReadKey(), 32);
  EXPECT_EQ(m.clock.Now(), 550ms);
  EXPECT_TRUE(m.KeyPressed());  // +0: due as soon as Space was read
  EXPECT_EQ(m.ReadKey(), 27);
}

TEST(ScriptKeyboard, TimedKeyCountsFromTheReadOfThePreviousKeysLastCode) {
  Machine m("Up +100 Space");
  EXPECT_EQ(m.ReadKey(), 0);
  m.Delay(50);
  EXPECT_EQ(m.ReadKey(), 72);  // at 50 ms
  m.Delay(99);
  EXPECT_FALSE(m.KeyPressed());
  m.Delay(1);
  EXPECT_TRUE(m.KeyPressed());
  EXPECT_EQ(m.clock.Now(), 150ms);
}

TEST(ScriptKeyboard, TimedKeyIsNotDueBeforeThePreviousKeyIsRead) {
  Machine m("Enter +0 Space");
  m.WaitForKey();  // Enter waits in the buffer, unread
  m.Delay(1000);
  EXPECT_EQ(m.ReadKey(), 13);
  EXPECT_TRUE(m.KeyPressed());
  EXPECT_EQ(m.ReadKey(), 32);
  EXPECT_EQ(m.clock.Now(), 1000ms);
}

TEST(ScriptKeyboard, TypedTextIsOneWaitPerCharacter) {
  Machine m("+40 \"ab\"");
  EXPECT_FALSE(m.KeyPressed());
  m.Delay(40);
  EXPECT_TRUE(m.KeyPressed());
  EXPECT_EQ(m.ReadKey(), 'a');
  EXPECT_FALSE(m.KeyPressed());  // 'b' is untimed
  EXPECT_EQ(m.ReadKey(), 'b');
}

TEST(ScriptKeyboard, SnapsAreTakenAtTheNextWaitOrBeforeTheNextKey) {
  Machine m("Enter snap:a.png snap:b.png +100 Space snap:c.png");
  EXPECT_EQ(m.ReadKey(), 13);
  EXPECT_FALSE(m.KeyPressed());
  EXPECT_TRUE(m.snaps.empty());
  m.Delay(100);
  EXPECT_TRUE(m.KeyPressed());  // Space falls due; a and b come first
  ASSERT_EQ(m.snaps.size(), 2u);
  EXPECT_EQ(m.snaps[0].first, "a.png");
  EXPECT_EQ(m.snaps[1].first, "b.png");
  EXPECT_EQ(m.snaps[1].second, 100ms);
  EXPECT_EQ(m.ReadKey(), 32);
  m.Delay(5);
  EXPECT_EQ(StopReason([&] { m.WaitForKey(); }), "keys-exhausted");
  ASSERT_EQ(m.snaps.size(), 3u);
  EXPECT_EQ(m.snaps[2].first, "c.png");
  EXPECT_EQ(m.snaps[2].second, 105ms);
}

TEST(ScriptKeyboard, SnapWaitsWhileAKeyIsStillWaiting) {
  Machine m("Up snap:x.png");
  EXPECT_EQ(m.ReadKey(), 0);
  m.WaitForKey();  // the scan code is still there: no real wait
  EXPECT_TRUE(m.snaps.empty());
  EXPECT_EQ(m.ReadKey(), 72);
  EXPECT_EQ(StopReason([&] { m.ReadKey(); }), "keys-exhausted");
  EXPECT_EQ(m.snaps.size(), 1u);
}

TEST(ScriptKeyboard, UsedUpScriptStopsOnlyWhenTheGameWaits) {
  Machine m("Enter");
  EXPECT_EQ(m.ReadKey(), 13);
  EXPECT_FALSE(m.KeyPressed());
  EXPECT_EQ(StopReason([&] { m.ReadKey(); }), "keys-exhausted");
  Machine empty("");
  EXPECT_EQ(StopReason([&] { empty.WaitForKey(); }), "keys-exhausted");
}

TEST(ScriptKeyboard, GameTimeLimitStopsTheRun) {
  Machine delays("", 1s);
  delays.Delay(1000);
  EXPECT_EQ(StopReason([&] { delays.Delay(1); }), "max-game-time");

  Machine timedKey("+5000 Enter", 1s);
  EXPECT_EQ(StopReason([&] { timedKey.WaitForKey(); }), "max-game-time");
}

TEST(ScriptKeyboard, KeyTestWithoutTimePassingStopsTheRun) {
  Machine m("Enter");
  EXPECT_EQ(StopReason([&] {
              while (!m.KeyPressed()) {
              }
            }),
            "stalled");
}

}  // namespace
