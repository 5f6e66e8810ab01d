// The game's waits: tasks that run nested in one run, waits that are ready
// at once and never reach the host, waits that do and say what they wait
// for, and a run that is ended where it stands.
#include "platform/task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "tests/support/fake_platform.h"

namespace {

using namespace std::chrono_literals;
using platform::GameDuration;
using platform::Task;
using platform::Wait;

struct Machine {
  testing_support::CountingClock clock;
  testing_support::FakeKeyboard keys{&clock};
  std::vector<std::string> trace;
};

// A frame whose end the test can see.
struct Marker {
  std::vector<std::string>& trace;
  std::string name;
  ~Marker() { trace.push_back("~" + name); }
};

Task<int> Steps(Machine& m, int n) {
  Marker mark{m.trace, "steps"};
  for (int i = 0; i < n; ++i) co_await m.clock.Pace(1ms, platform::Phase::kStart);
  co_return n;
}

Task<std::string> Name(Machine& m) {
  Marker mark{m.trace, "name"};
  std::string name;
  for (;;) {
    const std::uint8_t c = co_await m.keys.Key(platform::Phase::kStart);
    if (c == 13) break;
    name.push_back(static_cast<char>(c));
  }
  co_return name;
}

Task<int> Game(Machine& m) {
  Marker mark{m.trace, "game"};
  const int steps = co_await Steps(m, 3);
  m.trace.push_back("steps " + std::to_string(steps));
  const std::string name = co_await Name(m);
  m.trace.push_back("name " + name);
  co_await m.clock.Delay(10, platform::Phase::kStart);
  co_return 7;
}

TEST(Task, ReadyWaitsNeverReachTheHost) {
  Machine m;
  m.keys.codes = {'Q', 'o', 13};
  platform::GameRun run(Game(m));
  EXPECT_FALSE(run.Ended());  // nothing runs before the first Resume
  EXPECT_TRUE(m.trace.empty());
  EXPECT_EQ(run.Resume(), Wait{});
  ASSERT_TRUE(run.Ended());
  EXPECT_EQ(run.Result(), 7);
  EXPECT_EQ(m.clock.Now(), 13ms);
  const std::vector<std::string> trace = {"~steps", "steps 3", "~name", "name Qo", "~game"};
  EXPECT_EQ(m.trace, trace);
}

TEST(Task, EachWaitSaysWhatTheGameWaitsFor) {
  Machine m;
  m.clock.open = 1ms;
  platform::GameRun run(Game(m));
  // The second pacing step is ahead of the host's time: it waits for game time 2 ms.
  EXPECT_EQ(run.Resume(), (Wait{Wait::Kind::kTime, 2ms}));
  EXPECT_EQ(run.Waiting(), (Wait{Wait::Kind::kTime, 2ms}));
  m.clock.open = GameDuration::max();
  EXPECT_EQ(run.Resume(), (Wait{Wait::Kind::kKey, {}}));
  m.keys.codes = {'A'};
  EXPECT_EQ(run.Resume(), (Wait{Wait::Kind::kKey, {}}));  // 'A' taken, the next key awaited
  m.keys.codes = {13};
  EXPECT_EQ(run.Resume(), Wait{});
  EXPECT_EQ(run.Result(), 7);
  EXPECT_EQ(m.trace[3], "name A");
}

TEST(Task, EndingARunUnwindsEveryFrame) {
  Machine m;
  {
    platform::GameRun run(Game(m));
    EXPECT_EQ(run.Resume().kind, Wait::Kind::kKey);
    EXPECT_EQ(m.trace, std::vector<std::string>({"~steps", "steps 3"}));
  }
  // The name being typed and the game under it, innermost first.
  EXPECT_EQ(m.trace, std::vector<std::string>({"~steps", "steps 3", "~name", "~game"}));
}

Task<bool> KeyTest(Machine& m) {
  const bool pressed = co_await m.keys.Pressed(platform::Phase::kSpeed);
  co_return pressed;
}

TEST(Task, TheKeyTestHandsOverOnlyWhenTheHostAsksAndSaysWhatTheGameDoes) {
  Machine m;
  EXPECT_EQ(platform::Running<bool>(KeyTest(m)).Resume(), Wait{});
  m.keys.interrupted = true;
  platform::Running<bool> run(KeyTest(m));
  EXPECT_EQ(run.Resume(), (Wait{Wait::Kind::kHost, {}, platform::Phase::kSpeed}));
  EXPECT_EQ(m.keys.phase(), platform::Phase::kSpeed);
  m.keys.codes = {32};  // typed while the host had control
  EXPECT_EQ(run.Resume(), Wait{});
  EXPECT_TRUE(run.Result()) << "the test tells what is there as the game goes on";
  EXPECT_EQ(m.keys.codes.size(), 1u);  // tested, not taken
}

Task<int> Fails(Machine& m) {
  co_await m.clock.Pace(1ms, platform::Phase::kStart);
  throw std::runtime_error("out of cheese");
}

Task<int> CallsFails(Machine& m) { co_return co_await Fails(m) + 1; }

TEST(Task, AFailureComesOutOfResumeAtTheEnd) {
  Machine m;
  platform::GameRun run(CallsFails(m));
  EXPECT_THROW(run.Resume(), std::runtime_error);
  EXPECT_TRUE(run.Ended());
}

TEST(Task, DriveFeedsTheWaitsOrEndsTheRun) {
  Machine m;
  int fed = 0;
  int result = 0;
  EXPECT_TRUE(platform::Drive(
      Game(m),
      [&](const Wait& w) {
        EXPECT_EQ(w.kind, Wait::Kind::kKey);
        m.keys.codes = {static_cast<std::uint8_t>(fed++ < 2 ? 'x' : 13)};
        return true;
      },
      &result));
  EXPECT_EQ(result, 7);
  EXPECT_EQ(m.trace[3], "name xx");
  EXPECT_FALSE(platform::Drive(Game(m), [](const Wait&) { return false; }));
}

}  // namespace
