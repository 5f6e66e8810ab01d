// A key script at the player's pace (the window, the page): untimed keys
// after the demo pause, timed keys at their game time, snaps and the end of
// the script as in a headless run, and the wall times a host sleeps until.
#include "host/script/paced_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::GameDuration;
using host::PacedScript;
using host::ParseKeyScript;
using host::RealtimeClock;
namespace stop = host::stop;

class Wall : public RealtimeClock::Host {
 public:
  GameDuration now{};
  GameDuration WallNow() override { return now; }
  bool Rest(GameDuration until) override {
    now = std::max(now, until);
    return true;
  }
  bool Busy() override { return true; }
};

// A host with the game waiting or testing for keys: the wall moves on by
// hand, game time follows it while the game waits, as in the window.
struct Player {
  explicit Player(const std::string& script, bool snapsFail = false)
      : clock(wall), paced(ParseKeyScript(script), [this, snapsFail](const std::string& path) {
          snaps.push_back(path + "@" + std::to_string(wall.now.count() / 1000));
          return !snapsFail;
        }) {}
  Wall wall;
  RealtimeClock clock;
  std::vector<std::string> snaps;
  PacedScript paced;

  // The key pressed at wall time `ms`, the game waiting since `since` (or
  // testing when unset); -1 when none. The host reads it at once.
  int At(int ms, std::optional<int> since) {
    wall.now = std::chrono::milliseconds(ms);
    if (since) clock.FollowWall();
    std::optional<GameDuration> waiting;
    if (since) waiting = std::chrono::milliseconds(*since);
    const auto* k = paced.Next(clock, wall.now, waiting);
    if (!k) return -1;
    paced.Read(clock.Now());
    return k->codes.front();
  }
};

TEST(PacedScript, UntimedKeysWaitForTheDemoPauseOfAWait) {
  Player p("\"a\"\n\"b\"\n");
  EXPECT_EQ(p.At(1000, std::nullopt), -1);  // a key test never takes an untimed key
  EXPECT_EQ(p.At(1100, 1000), -1);
  EXPECT_EQ(*p.paced.DueAt(p.clock, 1000ms), 1250ms);
  EXPECT_EQ(p.At(1250, 1000), 'a');
  EXPECT_EQ(p.At(1300, 1300), -1);
  EXPECT_EQ(p.At(1550, 1300), 'b');
}

TEST(PacedScript, TimedKeysFallDueAtTheirGameTimeEvenAtAKeyTest) {
  // The gauge's stop key, 690 ms after the previous key was read.
  Player p("Enter\n+690 Space\n");
  EXPECT_EQ(p.At(2000, 1750), 13);
  EXPECT_EQ(*p.paced.DueAt(p.clock, 2000ms), 2690ms);
  p.wall.now = 2689ms;
  p.clock.FollowWall();
  EXPECT_EQ(p.At(2689, std::nullopt), -1);
  p.wall.now = 2690ms;
  p.clock.FollowWall();
  EXPECT_EQ(p.At(2690, std::nullopt), ' ');
}

TEST(PacedScript, SnapsGoBeforeTheKeyOrAtTheNextWaitAndTheEndComesAtAWait) {
  Player p("snap:a.png\n\"x\"\nsnap:b.png\n");
  EXPECT_EQ(p.At(0, std::nullopt), -1);
  EXPECT_TRUE(p.snaps.empty());
  EXPECT_EQ(p.At(100, 100), -1);  // waiting: the picture is ready, snap at once
  EXPECT_EQ(p.snaps, std::vector<std::string>{"a.png@100"});
  EXPECT_EQ(p.At(350, 100), 'x');
  EXPECT_EQ(p.At(400, std::nullopt), -1);  // used up, but the game only tested
  EXPECT_TRUE(p.paced.Playing());
  EXPECT_FALSE(p.paced.DueAt(p.clock, 400ms));
  EXPECT_EQ(p.At(500, 500), -1);
  EXPECT_FALSE(p.paced.Playing());
  EXPECT_STREQ(p.paced.Ended(), stop::kKeysExhausted);
  EXPECT_EQ(p.snaps, (std::vector<std::string>{"a.png@100", "b.png@500"}));
}

TEST(PacedScript, ASnapThatCannotBeWrittenEndsTheScript) {
  Player p("snap:a.png\n\"x\"\n", /*snapsFail=*/true);
  EXPECT_EQ(p.At(100, 100), -1);
  EXPECT_STREQ(p.paced.Ended(), stop::kOutputFailed);
  EXPECT_EQ(p.At(400, 100), -1);  // nothing more once over
  EXPECT_EQ(p.snaps.size(), 1u);
}

}  // namespace
