// The pointer playing the real game on game time, through a host that asks
// it for keys as a window or a page does: the phases it tells from the
// game's own calls, a stroke aimed by a click with both gauges stopped by
// clicks, Esc by two presses, a name entry that takes no clicks, and a click
// on the board that starts a new round.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "game/game.h"
#include "host/pointer.h"
#include "scores/score_table.h"
#include "tests/support/fake_platform.h"

namespace {

using namespace std::chrono_literals;
using platform::host::GameView;
using platform::host::Phase;
using platform::host::PointerInput;
using Codes = std::vector<std::uint8_t>;

// A host's keyboard: a type-ahead buffer that the pointer fills when the
// game tests for a key or waits for one with nothing to read. The player's
// hand acts at those moments, knowing the phase as the host does; it may
// use the pointer or type keys of its own.
class PointerHost : public platform::Keyboard {
 public:
  using Hand = std::function<Codes(PointerInput&, bool waits)>;
  PointerHost(const game::GameState& s, Hand hand) : s_(s), hand_(std::move(hand)) {}

  bool KeyPressed() override {
    if (buffer_.empty()) Ask(false);
    return !buffer_.empty();
  }
  bool HasKey() const override { return !buffer_.empty(); }
  std::uint8_t TakeKey() override {
    auto c = buffer_.front();
    buffer_.pop_front();
    return c;
  }
  // The game waits for a key: false when the player has nothing more to do.
  bool Arrive() {
    if (buffer_.empty()) Ask(true);
    return !buffer_.empty();
  }

  PointerInput pointer;
  std::vector<Phase> phases;  // as the hand saw them, each change once

 private:
  void Ask(bool waits) {
    const GameView view{s_.HoleNo, {s_.AimX, s_.AimY}};
    Codes codes = pointer.KeysWanted(view, waits);
    if (codes.empty()) {
      if (phases.empty() || phases.back() != pointer.phase()) phases.push_back(pointer.phase());
      codes = hand_(pointer, waits);
      if (codes.empty()) codes = pointer.KeysWanted(view, waits);
    }
    buffer_.insert(buffer_.end(), codes.begin(), codes.end());
  }

  const game::GameState& s_;
  Hand hand_;
  std::deque<std::uint8_t> buffer_;
};

TEST(PointerPlaysTheGame, StrokeEscNameAndBoard) {
  testing_support::FakeMachine m;
  // A table of 255s: an abandoned round's 100 qualifies, so a name is asked.
  scores::ScoreTable table{};
  table.Scores.fill(255);
  auto record = scores::ToRecord(table);
  m.scoreFile.exists = true;
  m.scoreFile.bytes.assign(record.begin(), record.end());

  game::GameState s;
  int gaugeTests = 0, aims = 0, names = 0, boards = 0;
  PointerHost host(s, [&](PointerInput& pointer, bool /*waits*/) -> Codes {
    switch (pointer.phase()) {
      case Phase::kAim:
        ++aims;
        if (aims == 1) {
          pointer.Down({400, 153});  // hole 1: the ring starts at (522, 270)
          pointer.Up({400, 153});
        } else if (aims == 2) {
          pointer.Down({397, 155});  // on the ring, now at (392, 150)
          pointer.Up({397, 155});
        } else if (aims == 3) {
          EXPECT_EQ(pointer.Esc(10s), PointerInput::EscAnswer::kAsking);
          EXPECT_EQ(pointer.Esc(11s), PointerInput::EscAnswer::kSent);
        }
        return {};
      case Phase::kGauge:
        // The 20th test stops the speed gauge at 20 lines; the spin gauge's
        // 30th test comes 30 tests later.
        ++gaugeTests;
        if (gaugeTests == 20 || gaugeTests == 50) pointer.Down({-100, -100});
        return {};
      case Phase::kName:
        ++names;
        pointer.Down({100, 100});  // taken by nothing
        pointer.Up({100, 100});
        if (names == 1) return {'A'};
        if (names == 2) return {13};
        return {};
      case Phase::kBoard:
        ++boards;
        if (boards == 1) pointer.Down({320, 175});
        return {};
      case Phase::kOther:
        return {};
    }
    return {};
  });
  platform::Platform p{m.gfx, host, m.clock, m.speaker, m.scoreFile, m.console, m.events};
  EXPECT_FALSE(platform::Drive(game::RunGame(s, p), [&](const platform::Wait& w) {
    return w.kind != platform::Wait::Kind::kKey || host.Arrive();
  })) << "the game ended by itself";

  ASSERT_EQ(m.events.strokes.size(), 2u);
  const auto& stroke = m.events.strokes[0];
  EXPECT_EQ(stroke.aimX, 392);
  EXPECT_EQ(stroke.aimY, 150);
  EXPECT_EQ(stroke.speed, 20);
  EXPECT_EQ(stroke.spin, 30);
  EXPECT_EQ(m.events.strokes[1].hole, 11) << "Esc abandoned the round";
  EXPECT_EQ(m.events.rounds, (std::vector<std::pair<int, bool>>{{100, true}}));
  EXPECT_EQ(scores::NameOf(s.ScoreTable.Names[0]), "A") << "the clicks typed nothing into the name";
  EXPECT_EQ(s.ScoreTable.Scores[0], 100);
  EXPECT_EQ(boards, 1);
  EXPECT_EQ(s.HoleNo, 1) << "the click on the board started a new round";
  EXPECT_EQ(host.phases, (std::vector<Phase>{Phase::kOther, Phase::kAim, Phase::kGauge, Phase::kAim, Phase::kName,
                                             Phase::kOther, Phase::kBoard, Phase::kOther, Phase::kAim}));
}

}  // namespace
