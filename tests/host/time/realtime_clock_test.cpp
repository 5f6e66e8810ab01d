// Game time on the wall clock: deadlines that do not drift, a bounded
// catch-up after a stall, and game time that follows the wall while the
// game waits for a key.
#include "host/time/realtime_clock.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/sound/tone_scheduler.h"

namespace {

using namespace std::chrono_literals;
using platform::GameDuration;
using host::RealtimeClock;

// A wall clock that moves only when the clock rests, and then a little past
// the moment asked for, as a real sleep does.
class FakeHost : public RealtimeClock::Host {
 public:
  GameDuration wall{};
  GameDuration overshoot = 2ms;
  int rests = 0, busy = 0;
  GameDuration WallNow() override { return wall; }
  bool Rest(GameDuration until) override {
    ++rests;
    wall = std::max(wall, until + overshoot);
    return true;
  }
  bool Busy() override {
    ++busy;
    return true;
  }
};

// The clock as the window drives it: a step whose wall time is still to
// come hands the game over, and the window rests until it is due.
class Gauge : public RealtimeClock {
 public:
  using RealtimeClock::RealtimeClock;
  void Delay(int ms) {
    if (!Advance(std::chrono::milliseconds(ms))) CatchUp(Now());
  }
};

TEST(RealtimeClock, GaugeStepsKeepTheirDeadlines) {
  // 69 steps of 10 ms with every sleep 2 ms late: the gauge still takes
  // 690 ms (plus the last sleep's lateness), not 69 x 12 ms.
  FakeHost host;
  Gauge clock(host);
  for (int i = 0; i < 69; ++i) clock.Delay(10);
  EXPECT_EQ(clock.Now(), 690ms);
  EXPECT_EQ(host.wall, 692ms);
}

TEST(RealtimeClock, CatchesUpAfterAStallByNoMoreThanTheLimit) {
  FakeHost host;
  host.overshoot = 0ms;
  Gauge clock(host);
  clock.Delay(10);
  host.wall += 300ms;  // the machine stalled
  // The steps run on without rest until the lag is within kMaxLag, which
  // they then make up; the rest of the stall is forgiven.
  int flatOut = 0;
  for (int i = 0; i < 20; ++i) {
    int before = host.rests;
    clock.Delay(10);
    if (host.rests == before) ++flatOut;
  }
  EXPECT_EQ(flatOut, RealtimeClock::kMaxLag / 10ms + 1);
  EXPECT_EQ(clock.Now(), 210ms);
  // Of the stall, the first step after it covered 10 ms and kMaxLag was
  // made up; the wall is ahead of game time by the rest.
  EXPECT_EQ(host.wall - clock.Now(), 300ms - 10ms - RealtimeClock::kMaxLag);
}

TEST(RealtimeClock, FollowsTheWallWhileTheGameWaits) {
  FakeHost host;
  Gauge clock(host);
  clock.Delay(10);
  host.wall += 5s;  // waiting for a key
  clock.FollowWall();
  EXPECT_EQ(clock.Now(), 5s + 10ms + 2ms);
  // Never back: game time ahead of the wall stays.
  clock.Delay(100);
  host.wall -= 50ms;
  GameDuration before = clock.Now();
  clock.FollowWall();
  EXPECT_EQ(clock.Now(), before);
}

TEST(ToneScheduler, KeepsTheGameTimeSpacingOfATune) {
  // 48 kHz: 250 us apart is 12 samples apart. A tune from silence starts
  // `latency` after what has been rendered.
  host::ToneScheduler s(48000, 1000, 600);
  EXPECT_EQ(s.Place(2'000'000us, 5000, true), 6000);
  EXPECT_EQ(s.Place(2'000'250us, 5100, false), 6012);
  EXPECT_EQ(s.Place(2'010'000us, 5600, false), 6480);
  // The game fell behind: the change would land in rendered samples, so it
  // and the rest of the tune slide later, keeping their spacing.
  EXPECT_EQ(s.Place(2'010'250us, 6200, false), 6800);
  EXPECT_EQ(s.Place(2'010'500us, 6200, false), 6812);
  // After silence a new tune starts afresh.
  EXPECT_EQ(s.Place(9'000'000us, 100000, true), 101000);
}

TEST(ToneStream, HandsOutEachChangeInTheBlockThatCarriesIt) {
  // 48 kHz in blocks of 100: a tune from silence starts two blocks and 240
  // samples in (sample 440); 250 us is 12 samples.
  host::ToneStream stream(48000, 100);
  EXPECT_FALSE(stream.Add({1s, 0}));  // silence while quiet: nothing to queue
  EXPECT_TRUE(stream.Quiet());
  EXPECT_TRUE(stream.Add({2s, 440}));
  EXPECT_TRUE(stream.Add({2s + 250us, 880}));
  EXPECT_TRUE(stream.Add({2s + 2500us, 0}));
  EXPECT_FALSE(stream.Quiet());
  using Block = std::vector<std::pair<int, int>>;
  std::vector<host::ToneStream::Due> due{{7, 7}};
  const auto next = [&] {
    stream.Take(100, due);
    Block out;
    for (const auto& d : due) out.emplace_back(d.at, d.hz);
    return out;
  };
  for (int i = 0; i < 4; ++i) EXPECT_EQ(next(), Block{}) << "block " << i;
  EXPECT_EQ(next(), (Block{{40, 440}, {52, 880}}));
  EXPECT_EQ(next(), (Block{{60, 0}}));
  EXPECT_TRUE(stream.Quiet());
}

}  // namespace
