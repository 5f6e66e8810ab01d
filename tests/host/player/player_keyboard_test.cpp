// The player's keyboard on the real game: the phases the game tells at its
// key tests and waits, a stroke aimed by a click with both gauges stopped by
// clicks, Esc by two presses, a name typed while clicks type nothing, a click
// on the board that starts a new round; a gamepad's round the same way; a
// key script at the player's pace
// that keeps the player's own keys out until it is used up; and Ctrl+Break
// and a full buffer, recorded as the game read them.
#include "host/player/player_keyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "host/script/key_script.h"
#include "host/time/realtime_clock.h"
#include "host/script/script_keyboard.h"
#include "scores/score_table.h"
#include "tests/support/fake_platform.h"

namespace {

using namespace std::chrono_literals;
using platform::GameDuration;
using platform::Phase;
using platform::Wait;
using host::PlayerKeyboard;
using host::PointerInput;
using host::RealtimeClock;

// A wall clock that stands still until the run moves it to the moment the
// game waits for: real time, as fast as the game goes.
struct StillWall : RealtimeClock::Host {
  GameDuration now{};
  GameDuration WallNow() override { return now; }
  bool Rest(GameDuration until) override {
    now = until;
    return true;
  }
  bool Busy() override { return true; }
};

// A host around the player's keyboard, as the window and the page are: the
// game hands over at every key test, and the player's hand acts at every
// hand-over knowing the phase the game told; at a wait for a key the hand
// acts only once nothing else is due. The run ends when the game waits and
// the hand does nothing.
struct Host {
  using Hand = std::function<void(PlayerKeyboard&, bool waits)>;
  testing_support::FakeMachine m;
  StillWall wall;
  RealtimeClock clock{wall};
  game::GameState s;
  PlayerKeyboard keys{clock, wall, s};
  std::vector<Phase> phases;  // as the hand saw them, each change once

  Host() {
    keys.handOver = [] { return true; };
  }

  // A score file of ten rounds of 255: an abandoned round's 100 gets on the
  // board, so a name is asked.
  void TableOf255s() {
    scores::ScoreTable table{};
    table.Scores.fill(255);
    auto record = scores::ToRecord(table);
    m.scoreFile.exists = true;
    m.scoreFile.bytes.assign(record.begin(), record.end());
  }

  // Plays the game; true when it ended by itself.
  bool Play(const Hand& hand) {
    platform::Platform p{m.gfx, keys, clock, m.speaker, m.scoreFile, m.console, m.events};
    const auto act = [&](bool waits) {
      if (phases.empty() || phases.back() != keys.phase()) phases.push_back(keys.phase());
      hand(keys, waits);
    };
    return platform::Drive(game::RunGame(s, p), [&](const Wait& w) {
      if (w.kind == Wait::Kind::kTime) return clock.CatchUp(w.until);
      if (w.kind == Wait::Kind::kHost) {
        act(false);
        return true;
      }
      if (keys.AtWait()) return true;
      act(true);
      return keys.AtWait();
    });
  }
};

TEST(PlayerKeyboard, APointerPlaysTheGameByThePhasesItIsTold) {
  Host h;
  h.TableOf255s();

  int gaugeTests = 0, aims = 0, names = 0, boards = 0;
  const bool ended = h.Play([&](PlayerKeyboard& keys, bool waits) {
    PointerInput& pointer = keys.pointer();
    switch (keys.phase()) {
      case Phase::kAim:
        if (!waits) return;  // the aim's first tests throw away what was typed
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
        return;
      case Phase::kSpeed:
      case Phase::kSpin:
        // A click after the 19th test stops the speed gauge at its 20th
        // line; the spin gauge's 30th test comes 30 tests later.
        ++gaugeTests;
        if (gaugeTests == 19 || gaugeTests == 49) pointer.Down({-100, -100});
        return;
      case Phase::kName: {
        ++names;
        pointer.Down({100, 100});  // taken by nothing
        pointer.Up({100, 100});
        const std::uint8_t typed[] = {'A', 13};
        if (names <= 2) keys.Type({&typed[names - 1], 1});
        return;
      }
      case Phase::kBoard:
        if (!waits) return;
        ++boards;
        if (boards == 1) pointer.Down({320, 175});
        return;
      default:
        return;
    }
  });
  EXPECT_FALSE(ended) << "the game ended by itself";

  const auto& m = h.m;
  ASSERT_EQ(m.events.strokes.size(), 2u);
  const auto& stroke = m.events.strokes[0];
  EXPECT_EQ(stroke.aimX, 392);
  EXPECT_EQ(stroke.aimY, 150);
  EXPECT_EQ(stroke.speed, 20);
  EXPECT_EQ(stroke.spin, 30);
  EXPECT_EQ(m.events.strokes[1].hole, 11) << "Esc abandoned the round";
  EXPECT_EQ(m.events.rounds, (std::vector<std::pair<int, bool>>{{100, true}}));
  EXPECT_EQ(scores::NameOf(h.s.ScoreTable.Names[0]), "A") << "the clicks typed nothing into the name";
  EXPECT_EQ(h.s.ScoreTable.Scores[0], 100);
  EXPECT_EQ(boards, 1);
  EXPECT_EQ(h.s.HoleNo, 1) << "the click on the board started a new round";
  EXPECT_EQ(h.phases, (std::vector<Phase>{Phase::kAim, Phase::kSpeed, Phase::kSpin, Phase::kAim, Phase::kName,
                                          Phase::kBoard, Phase::kAim}));
}

// Nobody stops the speed gauge; a click, the big button, a gamepad's A or
// a typed Space comes some time after it ran out. Within 250 ms only the
// key stops the spin gauge (at its first test, as on the old keyboard);
// the others were meant for the gauge that ran out.
TEST(PlayerKeyboard, APressJustAfterTheSpeedGaugeRanOutLeavesTheSpinGaugeRunning) {
  enum class By { kClick, kAct, kPadA, kSpace };
  struct Case {
    const char* name;
    By by;
    GameDuration after;  // since the speed gauge's last test
    int spin;            // 99: ran out too
  } cases[] = {
      {"a click at the spin gauge's first test", By::kClick, 20ms, 99},
      {"a click 100 ms after", By::kClick, 100ms, 99},
      {"the big button 240 ms after", By::kAct, 240ms, 99},
      {"a gamepad's A 100 ms after", By::kPadA, 100ms, 99},
      {"a click 250 ms after", By::kClick, 250ms, 25},
      {"a gamepad's A 300 ms after", By::kPadA, 300ms, 30},
      {"a typed Space at the spin gauge's first test", By::kSpace, 20ms, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host h;
    int aims = 0;
    std::optional<GameDuration> lastSpeedTest;
    bool pressed = false;
    h.Play([&](PlayerKeyboard& keys, bool waits) {
      switch (keys.phase()) {
        case Phase::kAim:
          if (waits && ++aims == 1) keys.pointer().Act();
          return;
        case Phase::kSpeed: lastSpeedTest = h.wall.now; return;
        case Phase::kSpin:
          if (pressed || h.wall.now < *lastSpeedTest + c.after) return;
          pressed = true;
          switch (c.by) {
            case By::kClick: keys.pointer().Down({320, 175}); break;
            case By::kAct: keys.pointer().Act(); break;
            case By::kPadA:
              keys.Pad(host::PadButton::kA, true);
              keys.Pad(host::PadButton::kA, false);
              break;
            case By::kSpace: {
              const std::uint8_t space = 32;
              keys.Type({&space, 1});
              break;
            }
          }
          return;
        default: return;
      }
    });
    ASSERT_FALSE(h.m.events.strokes.empty());
    EXPECT_EQ(h.m.events.strokes[0].speed, 69);
    EXPECT_EQ(h.m.events.strokes[0].spin, c.spin);
  }
}

TEST(PlayerKeyboard, AScriptPlaysAtThePlayersPaceAndThenTheKeyboardIsThePlayers) {
  Host h;
  // Hole 1 aimed up one step and struck; the gauges stopped by timed keys.
  std::string over;
  h.keys.Play(host::ParseKeyScript("Up Enter +200 Space +300 Space"),
              [](const std::string&) { return true; }, [&](const char* why) { over = why; });
  int typedWhileScripted = 0;
  h.Play([&](PlayerKeyboard& keys, bool waits) {
    if (!waits) return;
    if (h.m.events.strokes.empty()) {
      // The player's keys stay out while the script plays.
      const std::uint8_t esc = 27;
      keys.Type({&esc, 1});
      ++typedWhileScripted;
      // An untimed key is pressed once the game has waited a moment.
      ASSERT_TRUE(keys.DueAt());
      h.wall.now = std::max(h.wall.now, *keys.DueAt());
    }
  });
  EXPECT_GT(typedWhileScripted, 0);
  ASSERT_EQ(h.m.events.strokes.size(), 1u);
  EXPECT_EQ(h.m.events.strokes[0].aimY, 260);
  EXPECT_EQ(h.m.events.strokes[0].speed, 20);
  EXPECT_EQ(h.m.events.strokes[0].spin, 30);
  EXPECT_EQ(over, "keys-exhausted") << "the script's end was told";
}

// A gamepad plays hole 1 into the cup with both gauges run full: the corner
// held for eight diagonal steps, two taps to the right, A; A again from
// where the ball stopped. On hole 2 B asks, too slowly, then twice in time
// abandons the round. The name takes no A, Start ends it, A on the board
// goes on to a new round.
TEST(PlayerKeyboard, AGamepadPlaysAHoleAndItsBIsEscAskedTwice) {
  using host::PadButton;
  using A = PointerInput::EscAnswer;
  Host h;
  h.TableOf255s();

  bool holding = false;
  int taps = 0;
  std::vector<A> escAnswers;
  const bool ended = h.Play([&](PlayerKeyboard& keys, bool waits) {
    if (!waits) return;
    const auto due = [&] {
      ASSERT_TRUE(keys.DueAt());
      h.wall.now = std::max(h.wall.now, *keys.DueAt());
    };
    const std::size_t strokes = h.m.events.strokes.size();
    switch (keys.phase()) {
      case Phase::kAim:
        if (strokes == 0) {
          // From (522, 270): eight steps up and right, then two right.
          if (!holding && h.s.AimY == 270) {
            keys.Pad(PadButton::kUp, true);
            keys.Pad(PadButton::kRight, true);
            holding = true;
          }
          if (holding && h.s.AimY > 190) return due();
          if (holding) {
            keys.Pad(PadButton::kRight, false);
            keys.Pad(PadButton::kUp, false);
            holding = false;
          }
          if (taps++ < 2) {
            keys.Pad(PadButton::kRight, true);
            keys.Pad(PadButton::kRight, false);
            return;
          }
          keys.Pad(PadButton::kA, true);
          keys.Pad(PadButton::kA, false);
        } else if (strokes == 1) {
          keys.Pad(PadButton::kA, true);
        } else if (strokes == 2) {
          escAnswers.push_back(keys.Pad(PadButton::kB, true));
          h.wall.now += 2500ms;
          escAnswers.push_back(keys.Pad(PadButton::kB, true));
          h.wall.now += 1000ms;
          escAnswers.push_back(keys.Pad(PadButton::kB, true));
        }
        return;
      case Phase::kName:
        keys.Pad(PadButton::kDown, true);
        keys.Pad(PadButton::kA, true);
        keys.Pad(PadButton::kStart, true);
        return;
      case Phase::kBoard:
        keys.Pad(PadButton::kA, true);
        return;
      default:
        return;
    }
  });
  EXPECT_FALSE(ended) << "the game ended by itself";

  const auto& strokes = h.m.events.strokes;
  ASSERT_EQ(strokes.size(), 3u);
  EXPECT_EQ(std::make_pair(strokes[0].aimX, strokes[0].aimY), std::make_pair(622, 190));
  EXPECT_EQ(strokes[0].speed, 69);
  EXPECT_EQ(strokes[0].spin, 99);
  EXPECT_FALSE(strokes[0].holed);
  EXPECT_EQ(std::make_pair(strokes[1].aimX, strokes[1].aimY), std::make_pair(95, 59));
  EXPECT_TRUE(strokes[1].holed);
  EXPECT_EQ(strokes[2].hole, 11) << "B twice abandoned the round";
  EXPECT_EQ(escAnswers, (std::vector<A>{A::kAsking, A::kAsking, A::kSent}));
  EXPECT_EQ(h.m.events.rounds, (std::vector<std::pair<int, bool>>{{100, true}}));
  EXPECT_EQ(scores::NameOf(h.s.ScoreTable.Names[0]), "") << "the pad typed no name";
  EXPECT_EQ(h.s.HoleNo, 1) << "A on the board started a new round";
}

// Ctrl+Break throws away what was typed ahead and the game reads 0 and 0;
// the sixteenth keystroke typed ahead is lost with the BIOS's beep (the
// break never is). The recording replays on game time to the very codes
// the game read.
TEST(PlayerKeyboard, BreakAndAFullBufferAsTheGameReadsThemAndAsRecorded) {
  StillWall wall;
  RealtimeClock clock{wall};
  game::GameState s;
  PlayerKeyboard keys{clock, wall, s};
  std::ostringstream recording;
  host::KeyRecorder recorder(recording);
  keys.Record(&recorder);
  int beeps = 0;
  keys.bufferFull = [&] { ++beeps; };
  std::vector<std::uint8_t> read;
  const auto type = [&](std::vector<std::uint8_t> codes) { keys.Type(codes); };
  const auto readAll = [&] {
    while (keys.HasKey()) read.push_back(keys.TakeKey());
  };

  type({'a'});
  readAll();
  type({0, 72});
  read.push_back(keys.TakeKey());  // Up's 0; its 72 waits apart
  type({'b'});
  type({'c'});
  keys.Break();
  readAll();
  for (int i = 0; i < 16; ++i) type({'x'});
  EXPECT_EQ(beeps, 1);
  readAll();
  type({'d'});
  type({'e'});
  keys.Break();
  EXPECT_EQ(beeps, 1);
  readAll();

  std::vector<std::uint8_t> expected = {'a', 0, 72, 0, 0};
  expected.insert(expected.end(), 15, 'x');
  expected.insert(expected.end(), {0, 0});
  EXPECT_EQ(read, expected);

  recorder.Finish();
  SCOPED_TRACE(recording.str());
  host::GameClock gameTime;
  host::ScriptKeyboard replay(host::ParseKeyScript(recording.str()), gameTime, nullptr);
  std::vector<std::uint8_t> replayed;
  while (replay.Feed())
    while (replay.HasKey()) replayed.push_back(replay.TakeKey());
  EXPECT_EQ(replayed, expected);
}

}  // namespace
