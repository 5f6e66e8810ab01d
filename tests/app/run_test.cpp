// Whole headless runs in-process: the real game for the acceptance runs, and
// small stand-in games where the runner's own rules are the point.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "host/course_files/course_file.h"

#include "support/headless_run.h"

namespace {

using namespace std::chrono_literals;
using namespace testing_support;
using headless::GameMain;

TEST_F(HeadlessRun, SnapshotOfTheStartThenTheScriptEnds) {
  Script("snap:start.png\n");
  options_.screenshotPath = "end.png";
  EXPECT_EQ(Run(), 0) << err_;
  EXPECT_EQ(LastLogLine(), R"({"event":"end","reason":"keys-exhausted"})");
  auto start = ReadPng(dir_ / "start.png");
  EXPECT_EQ(start.width, 640);
  EXPECT_EQ(start.height, 350);
  EXPECT_TRUE(fs::exists(dir_ / "end.png"));

  // The side panel in its corner: gauge frames in light magenta, the title
  // in light cyan, the spin gauge's centre marks in light red.
  int lit = 0, magenta = 0, cyan = 0;
  // The panel takes columns 0 to 278 and rows 214 to 349, the last row of the 350-line screen.
  for (int y = 214; y < 350; ++y)
    for (int x = 0; x <= 278; ++x) {
      // Pixels are stored row by row, three bytes each: the one at x 100, y 284 starts at byte 3 *
      // (284 * 640 + 100) = 545580.
      const auto* px = &start.rgb[3 * (y * 640 + x)];
      const std::uint32_t rgb = std::uint32_t{px[0]} << 16 | px[1] << 8 | px[2];
      lit += rgb != 0;
      magenta += rgb == 0xFF55FF;
      cyan += rgb == 0x55FFFF;
    }
  // These are lower bounds, so they hold the panel to being drawn in its colours and not to an
  // exact pixel count.
  EXPECT_GT(lit, 500);
  EXPECT_GT(magenta, 100);
  EXPECT_GT(cyan, 100);
  for (int y : {284, 301}) {
    const auto* px = &start.rgb[3 * (y * 640 + 100)];
    EXPECT_EQ((px[0] << 16) | (px[1] << 8) | px[2], 0xFF5555) << "mark at y " << y;
  }
}

TEST_F(HeadlessRun, EscAtTheAimAndOnTheBoardEndsTheGame) {
  Script("Esc  # abandon the round\nEsc  # leave the board\n");
  options_.audioPath = "run.wav";
  EXPECT_EQ(Run(), 0) << err_;
  EXPECT_EQ(LastLogLine(), R"({"event":"end","reason":"quit"})");
  // 44 bytes is the size of a plain WAV header, so a larger file holds sound data. The keys have
  // no delays of their own, so the time must come from the game.
  EXPECT_GT(fs::file_size(dir_ / "run.wav"), 44u);  // the closing screen takes its time
}

// Keys with Ctrl come through the BIOS table as in the window. At the aim
// Ctrl+Left (0 and 115) and Ctrl+Break (0 and 0) move nothing, and Ctrl+[
// is Esc: the round is abandoned (its last roll is logged as hole 11). On
// the board Ctrl+[ ends the game as Esc does.
TEST_F(HeadlessRun, CtrlKeysAtTheAimAndOnTheBoard) {
  const std::string stroke = "Enter +500 Space +600 Space\n";
  Script(stroke);
  ASSERT_EQ(Run(), 0) << err_;
  // The stroke played without Ctrl keys is the yardstick for the second run. It is copied out here
  // because the next run writes the same log file anew.
  const std::string plain = Log().at(0);
  ASSERT_NE(plain.find(R"("event":"stroke","hole":1,)"), std::string::npos) << plain;

  // The three Ctrl keys come before the same stroke, so a ring moved by one of them would show as
  // a different first log line.
  Script("ctrl+Left ctrl+Break ctrl+Left " + stroke + "ctrl+[\nctrl+[\n");
  ASSERT_EQ(Run(), 0) << err_;
  const auto log = Log();
  // The four lines are the stroke, the roll of the abandoned round, the round's total and the end.
  ASSERT_EQ(log.size(), 4u) << ReadText(dir_ / "run.log.jsonl");
  EXPECT_EQ(log[0], plain) << "the keys moved the ring";
  EXPECT_NE(log[1].find(R"("event":"stroke","hole":11,)"), std::string::npos) << log[1];
  EXPECT_NE(log[2].find(R"("event":"round","total":)"), std::string::npos) << log[2];
  EXPECT_EQ(log[3], R"({"event":"end","reason":"quit"})");
}

// A stand-in for the game: aims, runs both gauges as the game does, logs the
// counts, sounds a tone for a second and waits for one more key.
platform::Task<int> Gauge(platform::Platform& p, int steps) {
  // Counts steps of 10 ms and returns the one at which Space was read, or `steps` when no Space
  // came in time.
  int n = 0;
  for (;;) {
    ++n;
    co_await p.clock.Delay(10, platform::Phase::kStart);
    // Tested before the keyboard, so a key that arrives with the last step is not read here but
    // stays for whoever reads next.
    if (n >= steps) break;
    // Key waits until a key comes, which would stop the gauge, so it is awaited only once Pressed
    // has said there is one.
    const bool pressed = co_await p.keyboard.Pressed(platform::Phase::kStart);
    if (!pressed) continue;
    const std::uint8_t code = co_await p.keyboard.Key(platform::Phase::kStart);
    // Any other key has been used up by now and the gauge runs on.
    if (code == 32) break;
  }
  co_return n;
}

platform::Task<int> GaugeGame(game::GameState&, platform::Platform& p) {
  // Takes the Enter that stands for the aim. Its reading is the moment from which the script's
  // +500 counts.
  co_await p.keyboard.Key(platform::Phase::kStart);
  platform::StrokeEvent e;
  e.speed = co_await Gauge(p, 69);
  e.spin = co_await Gauge(p, 99);
  p.events.Stroke(e);
  p.speaker.Sound(440);
  co_await p.clock.Delay(1000, platform::Phase::kStart);
  p.speaker.NoSound();
  co_await p.keyboard.KeyReady(platform::Phase::kStart);
  // The script holds no more keys, so the runner ends the run while the game waits on the line
  // above. Getting here would turn the expected keys-exhausted into an error.
  throw std::logic_error("the script should have ended the run");
}

TEST_F(HeadlessRun, TimedKeysStopTheGaugesAndSoundFollowsGameTime) {
  Script("Enter +500 Space +600 Space");
  options_.audioPath = "run.wav";
  EXPECT_EQ(Run(GaugeGame), 0) << err_;
  auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  // At 10 ms a step, Space 500 ms after Enter stops the first gauge at 50, and Space 600 ms later
  // stops the second at 60. Both are below their limits of 69 and 99, so the counts come from the
  // keys.
  EXPECT_NE(log[0].find(R"("speed":50,"spin":60)"), std::string::npos) << log[0];
  EXPECT_EQ(log[1], R"({"event":"end","reason":"keys-exhausted"})");
  // 0.5 s + 0.6 s of gauges, 1 s of tone: 2.1 s of game time.
  EXPECT_EQ(fs::file_size(dir_ / "run.wav"), 44u + 2 * 92610);
}

TEST_F(HeadlessRun, HowTheRunEndedGivesStatusAndLastLine) {
  struct Case {
    const char* name;
    GameMain game;
    int status;
    std::string lastLine;
    std::string message;  // a part of standard error; empty for none
  };
  // The games all run on the three-line script set below: Enter, a snapshot into a folder that
  // does not exist, Enter. How many keys a game reads decides how far it gets and which line the
  // note about unused keys names.
  const Case cases[] = {
      {"the game ends itself, the script unused", [](auto&, auto&) -> platform::Task<int> { co_return 0; }, 0,
       R"({"event":"end","reason":"quit"})", "note: the game ended before the key script did (run.keys:1 and on"},
      {"the game ends itself after a key",
       [](auto&, platform::Platform& p) -> platform::Task<int> {
         co_await p.keyboard.Key(platform::Phase::kStart);
         co_return 0;
       },
       0, R"({"event":"end","reason":"quit"})", "(run.keys:2 and on were not used)"},
      {"the game ends with a failure", [](auto&, auto&) -> platform::Task<int> { co_return 4; }, 4,
       R"({"event":"end","reason":"exit","code":4})", "run.keys:1 and on were not used"},
      {"game time runs past the limit",
       [](auto&, platform::Platform& p) -> platform::Task<int> {
         // Has no end of its own: the runner must stop it once its one-second delays take game
         // time past the limit of 5 s set below.
         for (;;) co_await p.clock.Delay(1000, platform::Phase::kStart);
       },
       3, R"({"event":"end","reason":"max-game-time"})", "--max-game-time"},
      {"the game tests for keys without end",
       [](auto&, platform::Platform& p) -> platform::Task<int> {
         // Testing for a key without a delay moves no game time, so the time limit could not end
         // this loop; the runner needs its own rule for it. The expected stall also means that the
         // script's untimed Enter does not show up in Pressed.
         for (bool pressed = false; !pressed;) pressed = co_await p.keyboard.Pressed(platform::Phase::kStart);
         co_return 0;
       },
       3, R"({"event":"end","reason":"stalled"})", "without waiting"},
      {"the game fails",
       [](auto&, auto&) -> platform::Task<int> {
         throw std::runtime_error("out of cheese");
         // Not reached, but it makes the lambda a coroutine. Without it the exception would leave
         // the call itself and not the task the runner awaits.
         co_return 0;
       },
       1,
       R"({"event":"end","reason":"error"})", "out of cheese"},
      {"a snapshot cannot be written",
       [](auto&, platform::Platform& p) -> platform::Task<int> {
         co_await p.keyboard.Key(platform::Phase::kStart);
         // The snapshot stands between the two Enters, so the run comes to it only when the game
         // asks for the second key.
         co_await p.keyboard.Key(platform::Phase::kStart);
         co_return 0;
       },
       1, R"({"event":"end","reason":"error"})", "cannot write the snapshot no/such/folder.png"},
  };
  Script("Enter\nsnap:no/such/folder.png\nEnter");
  options_.maxGameTimeSeconds = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.game), c.status);
    EXPECT_EQ(LastLogLine(), c.lastLine);
    if (c.message.empty()) EXPECT_EQ(err_, "");
    else EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
  }
}

TEST_F(HeadlessRun, ScreenshotShowsTheScreenAsTheRunLeftIt) {
  Script("");
  options_.screenshotPath = "end.png";
  // An empty log path means no log, which the last check of this test confirms.
  options_.logPath.clear();
  auto game = [](auto&, platform::Platform& p) -> platform::Task<int> {
    p.gfx.SetPalette(3, 63);
    co_return 0;
  };
  EXPECT_EQ(Run(game), 0) << err_;
  auto end = ReadPng(dir_ / "end.png");
  ASSERT_EQ(end.width, 640);
  EXPECT_EQ(end.height, 350);
  EXPECT_FALSE(fs::exists(dir_ / "run.log.jsonl"));
}

TEST_F(HeadlessRun, ScoreFileIsTheOneNamed) {
  Script("");
  auto game = [](auto&, platform::Platform& p) -> platform::Task<int> {
    // The bytes not listed are zero. The record is 120 bytes long, so the size checks below show
    // one whole record and nothing more in the file.
    const std::uint8_t record[120] = {2, 'Q', 'o'};
    p.scoreFile.Create();
    p.scoreFile.WriteRecord(record);
    p.scoreFile.Close();
    co_return 0;
  };
  EXPECT_EQ(Run(game), 0) << err_;
  EXPECT_EQ(fs::file_size(dir_ / "GOLF.QO"), 120u);

  // The folder is made first, so the run only has to create the score file in it.
  fs::create_directory(dir_ / "elsewhere");
  options_.scoresPath = "elsewhere/MY.QO";
  EXPECT_EQ(Run(game), 0) << err_;
  EXPECT_EQ(fs::file_size(dir_ / "elsewhere" / "MY.QO"), 120u);
}

TEST_F(HeadlessRun, BadInputStopsBeforeTheGameStarts) {
  bool started = false;
  // The coroutine reaches its captures through the lambda object, so `game` must outlive the run.
  // `started` is not reset between the cases: one early start would fail every later check too.
  auto game = [&](auto&, auto&) -> platform::Task<int> {
    started = true;
    co_return 0;
  };
  struct Case {
    const char* name;
    std::string keysPath, logPath;
    int status;
    std::string message;
  };
  Script("Enter\n\n  Space Jump\n");
  fs::create_directory(dir_ / "folder");
  // The faults of the script give status 2, while a log that cannot be written gives 1; that case
  // plays /dev/null, an empty script, so that nothing else is at fault. /dev/zero has no end, so
  // the reader must give up at a size of its own.
  const Case cases[] = {
      {"no such script", "missing.keys", "run.log.jsonl", 2, "cannot read the key script missing.keys"},
      {"script is a folder", "folder", "run.log.jsonl", 2, "cannot read the key script folder"},
      {"script never ends", "/dev/zero", "run.log.jsonl", 2, "cannot read the key script /dev/zero: File too large"},
      {"unknown key", "run.keys", "run.log.jsonl", 2, "run.keys:3: unknown key \"Jump\""},
      {"log cannot be written", "/dev/null", "no/such/log.jsonl", 1, "cannot write the log no/such/log.jsonl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options_.keysPath = c.keysPath;
    options_.logPath = c.logPath;
    EXPECT_EQ(Run(game), c.status);
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_FALSE(started);
  }
}

// The players come from --players, else from the script's opening line;
// a list that breaks a rule stops the run before the game starts.
TEST_F(HeadlessRun, PlayersFromTheCommandLineOrTheScript) {
  std::vector<std::string> seen;
  bool started = false;
  auto game = [&](game::GameState& s, auto&) -> platform::Task<int> {
    started = true;
    seen = s.Players;
    co_return 0;
  };
  struct Case {
    const char* name;
    std::string players, script;
    int status;
    std::vector<std::string> names;
    std::string message;
  };
  // The UTF-8 bytes C3 85 reach the game as the single byte 8F, the same letter in code page 437,
  // and the space after the comma is dropped. A players line may follow other comments, as in the
  // last case, but no longer counts once a key has come.
  const Case cases[] = {
      {"from the script", "", "# players: Ann, \xc3\x85sa\nEnter\n", 0, {"Ann", "\x8f" "sa"}, ""},
      {"the command line wins", "Bo,Cy", "# players: Ann, Bo\nEnter\n", 0, {"Bo", "Cy"}, ""},
      {"none: one player", "", "Enter\n", 0, {}, ""},
      {"a players line after the keys is a comment", "", "Enter\n# players: Ann, Bo\n", 0, {}, ""},
      {"too many on the command line", "A,B,C,D,E", "Enter\n", 2, {}, "minibana: --players: at most 4 players"},
      {"an empty name in the script", "", "# made by hand\n# players: Ann,,Bo\nEnter\n", 2, {},
       "run.keys:2: player 2 has no name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share these variables, so what one run left must not pass for the result of the
    // next, above all when the next stops before its game.
    started = false;
    seen.clear();
    err_.clear();
    Script(c.script);
    options_.keysPath = "run.keys";
    options_.players = c.players;
    EXPECT_EQ(Run(game), c.status);
    EXPECT_EQ(started, c.status == 0);
    EXPECT_EQ(seen, c.names);
    if (!c.message.empty()) {
      EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    }
  }
}

// One hole alone (--hole), as a course maker tries it: hole 5 of the
// original to the cup in its two strokes, with no board and no score file;
// a course file holding some holes only plays one of them; a hole the file
// does not hold stops the run before the game.
TEST_F(HeadlessRun, OneHoleAlone) {
  options_.hole = 5;
  Script("PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp Enter +660 Space +10 Space\nLeft Enter +660 Space +480 Space\n");
  ASSERT_EQ(Run(), 0) << err_;
  auto log = Log();
  // Two strokes and the end: a hole played alone logs no round line.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[0].find(R"("hole":5,"stroke":1)"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find(R"("hole":5,"stroke":2)"), std::string::npos) << log[1];
  EXPECT_NE(log[1].find(R"("holed":true)"), std::string::npos) << log[1];
  EXPECT_EQ(log[2], R"({"event":"end","reason":"quit"})");
  EXPECT_FALSE(fs::exists(dir_ / "GOLF.QO"));

  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // run reads it.
  std::ofstream(dir_ / "two.course") << "course Two Posts\nhole 3\n  path 500 310 U300L150D300R163\n"
                                        "  path 424 160 D011\n  fill 380 300\n  cup 430 60\n  start 425 280\n";
  options_.coursePath = "two.course";
  options_.hole = 3;
  Script("Esc\n");
  ASSERT_EQ(Run(), 0) << err_;
  log = Log();
  ASSERT_EQ(log.size(), 2u);
  // Esc at the aim shows as hole 11 with stroke 100, the marks of an abandoned round, although
  // hole 3 is being played.
  EXPECT_NE(log[0].find(R"("hole":11,"stroke":100)"), std::string::npos) << log[0];

  options_.hole = 2;
  // The script and the course file are the ones from before; the hole number alone makes this a
  // usage error.
  EXPECT_EQ(Run(), 2);
  EXPECT_NE(err_.find("two.course:1: there is no hole 2 in it to play"), std::string::npos) << err_;
}

// The original course as a course file plays the perfect round exactly as
// the built-in table does, and keeps GOLF.QO.
TEST_F(HeadlessRun, OriginalCourseFilePlaysThePerfectRound) {
  options_.coursePath = MINIBANA_SOURCE_DIR "/courses/original.course";
  options_.keysPath = MINIBANA_SOURCE_DIR "/tests/scripts/full_round.keys";
  ASSERT_EQ(Run(), 0) << err_;
  // Compares the whole log byte for byte with the expected one recorded for the built-in course.
  EXPECT_EQ(ReadText(dir_ / "run.log.jsonl"), ReadText(MINIBANA_SOURCE_DIR "/tests/scripts/full_round.log.jsonl"));
  EXPECT_TRUE(fs::exists(dir_ / "GOLF.QO"));
}

// Another course keeps its ten best rounds in a file of its own beside
// where GOLF.QO would be, unless the score file is named; a changed course
// is another file again.
TEST_F(HeadlessRun, ACourseKeepsItsOwnScores) {
  const std::string original = ReadText(MINIBANA_SOURCE_DIR "/courses/original.course");
  const auto course = [&](const std::string& name, const std::string& start) {
    std::string text = original;
    // 15 and 13 are the lengths of the texts searched for. If the course file no longer held one
    // of them, find would give npos and replace would throw, so the test cannot go on with an
    // unchanged course.
    text.replace(text.find("course Original"), 15, "course " + name);
    text.replace(text.find("start 522 280"), 13, start);
    std::ofstream(dir_ / "my.course", std::ios::binary) << text;
  };
  Script("Esc Esc\n");
  options_.coursePath = "my.course";
  fs::create_directory(dir_ / "data");
  options_.scoresPath = "data/GOLF.QO";
  course("Björk Hills", "start 521 280");
  ASSERT_EQ(Run(), 0) << err_;
  // Same name, with the start moved by one pixel: whatever tells the two score files apart must
  // come from the hole itself.
  course("Björk Hills", "start 520 280");
  ASSERT_EQ(Run(), 0) << err_;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir_ / "data")) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  for (const auto& f : files) {
    // "bjork-hills-" takes 12 characters and ".QO" 3, which leaves 8 of the 23 for the part that
    // differs between the two courses. The name is put in lower case, with ö as o and the space as
    // a hyphen.
    EXPECT_TRUE(f.starts_with("bjork-hills-") && f.ends_with(".QO") && f.size() == 23) << f;
    EXPECT_EQ(fs::file_size(dir_ / "data" / f), 120u);
  }
  EXPECT_FALSE(fs::exists(dir_ / "data" / "GOLF.QO"));

  // The flag says that the path was given by the player; with it set, the file is used as named,
  // even for a course of its own.
  options_.scoresNamed = true;
  options_.scoresPath = "named.QO";
  ASSERT_EQ(Run(), 0) << err_;
  EXPECT_TRUE(fs::exists(dir_ / "named.QO"));
}

TEST_F(HeadlessRun, ACourseOrScriptThatCannotBePlayedStopsBeforeTheGame) {
  bool started = false;
  auto game = [&](auto&, auto&) -> platform::Task<int> {
    started = true;
    co_return 0;
  };
  // The run has two digits after its letter, where the path of the two-post course above has three
  // each time.
  std::ofstream(dir_ / "broken.course") << "course Broken\nhole 1\n  path 600 310 U30\n";
  std::string moved = ReadText(MINIBANA_SOURCE_DIR "/courses/original.course");
  moved.replace(moved.find("course Original"), 15, "course Moved");
  moved.replace(moved.find("start 522 280"), 13, "start 521 280");
  std::ofstream(dir_ / "moved.course") << moved;
  std::ofstream(dir_ / "other.keys") << "# course: 0badcafe Elsewhere\nEnter\n";
  // Tagged with the built-in course's hash: this script must be refused on the moved course and
  // accepted at the end of the test.
  Script("# course: " + host::BuiltInChecked().hash + "\nEnter\n");
  struct Case {
    const char* name;
    std::string coursePath, keysPath;
    std::string message;
  };
  // An empty course path stands for the built-in course, which the messages call "Original".
  const Case cases[] = {
      {"no such course", "missing.course", "run.keys", "cannot read the course missing.course"},
      {"broken course", "broken.course", "run.keys", "broken.course:3: 'U30' is not a run of commands"},
      {"a script made on another course", "", "other.keys",
       "other.keys:1: the key script was made on the course 0badcafe, not on \"Original\""},
      {"the original's script on another course", "moved.course", "run.keys",
       "run.keys:1: the key script was made on the course " + host::BuiltInChecked().hash +
           ", not on \"Moved\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options_.coursePath = c.coursePath;
    options_.keysPath = c.keysPath;
    EXPECT_EQ(Run(game), 2);
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_FALSE(started);
  }
  // A script made on the course it is played on plays.
  options_.coursePath = "";
  // The same game now does start, so the earlier cases were stopped by their faults and not by the
  // set-up.
  options_.keysPath = "run.keys";
  EXPECT_EQ(Run(game), 0) << err_;
  EXPECT_TRUE(started);
}

TEST_F(HeadlessRun, ScriptFromStandardInput) {
  options_.keysPath = "-";
  std::istringstream in("+100 Enter\n");
  std::ostringstream err;
  platform::GameDuration readAt{};
  auto game = [&](auto&, platform::Platform& p) -> platform::Task<int> {
    co_await p.keyboard.Key(platform::Phase::kStart);
    readAt = p.clock.Now();
    // The script has one key only, so the run ends during this wait, with status 0 for keys used
    // up.
    co_await p.keyboard.Key(platform::Phase::kStart);
    co_return 0;
  };
  // Calls the runner directly to hand it a stream in place of standard input, which the path "-"
  // selects.
  EXPECT_EQ(headless::Run(options_, err, in, game), 0) << err.str();
  EXPECT_EQ(readAt, 100ms);
}

}  // namespace
