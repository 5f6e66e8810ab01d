// Whole headless runs in-process: the real game for the acceptance runs, and
// small stand-in games where the runner's own rules are the point.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/runner.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::headless::GameMain;

std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

Picture ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return {};
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  return p;
}

// Each test runs in a fresh folder of its own, which is the current directory
// meanwhile (snapshots and the score file land there).
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(MINIBANA_BINARY_DIR) / "tests" / "app" / "tmp" /
           (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    options_.headless = true;
    options_.keysPath = "run.keys";
    options_.logPath = "run.log.jsonl";
  }
  void TearDown() override { fs::current_path(previous_); }

  void Script(const std::string& text) { std::ofstream(dir_ / "run.keys", std::ios::binary) << text; }

  int Run(const GameMain& game = game::RunGame) {
    std::istringstream noInput;
    std::ostringstream err;
    int status = platform::headless::Run(options_, err, noInput, game);
    err_ = err.str();
    return status;
  }
  std::vector<std::string> Log() const { return Lines(ReadText(dir_ / "run.log.jsonl")); }
  std::string LastLogLine() const {
    auto lines = Log();
    return lines.empty() ? "(no log)" : lines.back();
  }

  fs::path dir_, previous_;
  platform::RunOptions options_;
  std::string err_;
};

TEST_F(HeadlessRun, SnapshotOfTheStartThenTheScriptEnds) {
  Script("snap:start.png\n");
  options_.screenshotPath = "end.png";
  EXPECT_EQ(Run(), 0) << err_;
  EXPECT_EQ(LastLogLine(), R"({"event":"end","reason":"keys-exhausted"})");
  auto start = ReadPng(dir_ / "start.png");
  EXPECT_EQ(start.width, 640);
  EXPECT_EQ(start.height, 350);
  EXPECT_TRUE(fs::exists(dir_ / "end.png"));

  if (platform::EgaToRgb(63) == 0) GTEST_SKIP() << "the screen does not draw yet";
  // The side panel shows in its corner, with the spin gauge's light red
  // centre marks.
  int panel = 0;
  for (int y = 214; y < 350; ++y)
    for (int x = 0; x <= 278; ++x) {
      const auto* px = &start.rgb[3 * (y * 640 + x)];
      panel += px[0] || px[1] || px[2];
    }
  EXPECT_GT(panel, 500);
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
  EXPECT_GT(fs::file_size(dir_ / "run.wav"), 44u);  // the closing screen takes its time
}

// A stand-in for the game: aims, runs both gauges as the game does, logs the
// counts, sounds a tone for a second and waits for one more key.
void GaugeGame(game::GameState&, platform::Platform& p) {
  auto gauge = [&](int steps) {
    int n = 0;
    for (;;) {
      ++n;
      p.clock.Delay(10);
      if (n >= steps) return n;
      if (p.keyboard.KeyPressed() && (p.keyboard.ReadKey() == 32)) return n;
    }
  };
  p.keyboard.ReadKey();
  platform::StrokeEvent e;
  e.speed = gauge(69);
  e.spin = gauge(99);
  p.events.Stroke(e);
  p.speaker.Sound(440);
  p.clock.Delay(1000);
  p.speaker.NoSound();
  p.keyboard.WaitForKey();
  throw std::logic_error("the script should have ended the run");
}

TEST_F(HeadlessRun, TimedKeysStopTheGaugesAndSoundFollowsGameTime) {
  Script("Enter +500 Space +600 Space");
  options_.audioPath = "run.wav";
  EXPECT_EQ(Run(GaugeGame), 0) << err_;
  auto log = Log();
  ASSERT_EQ(log.size(), 2u);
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
  const Case cases[] = {
      {"the game ends itself", [](auto&, auto&) { throw platform::ProgramEnd{0}; }, 0,
       R"({"event":"end","reason":"quit"})", ""},
      {"the game ends with a failure", [](auto&, auto&) { throw platform::ProgramEnd{4}; }, 4,
       R"({"event":"end","reason":"exit","code":4})", ""},
      {"game time runs past the limit",
       [](auto&, platform::Platform& p) {
         for (;;) p.clock.Delay(1000);
       },
       3, R"({"event":"end","reason":"max-game-time"})", "--max-game-time"},
      {"the game tests for keys without end",
       [](auto&, platform::Platform& p) {
         while (!p.keyboard.KeyPressed()) {
         }
       },
       3, R"({"event":"end","reason":"stalled"})", "without waiting"},
      {"the game fails", [](auto&, auto&) { throw std::runtime_error("out of cheese"); }, 1,
       R"({"event":"end","reason":"error"})", "out of cheese"},
      {"a snapshot cannot be written",
       [](auto&, platform::Platform& p) {
         p.keyboard.ReadKey();
         p.keyboard.ReadKey();
       },
       1, R"({"event":"end","reason":"error"})", "cannot write the snapshot no/such/folder.png"},
  };
  Script("Enter snap:no/such/folder.png Enter");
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
  options_.logPath.clear();
  auto game = [](auto&, platform::Platform& p) {
    p.gfx.SetPalette(3, 63);
    throw platform::ProgramEnd{0};
  };
  EXPECT_EQ(Run(game), 0) << err_;
  auto end = ReadPng(dir_ / "end.png");
  ASSERT_EQ(end.width, 640);
  EXPECT_EQ(end.height, 350);
  EXPECT_FALSE(fs::exists(dir_ / "run.log.jsonl"));
}

TEST_F(HeadlessRun, ScoreFileIsTheOneNamed) {
  Script("");
  auto game = [](auto&, platform::Platform& p) {
    const std::uint8_t record[120] = {2, 'Q', 'o'};
    p.scoreFile.Create();
    p.scoreFile.WriteRecord(record);
    p.scoreFile.Close();
    throw platform::ProgramEnd{0};
  };
  EXPECT_EQ(Run(game), 0) << err_;
  EXPECT_EQ(fs::file_size(dir_ / "GOLF.QO"), 120u);

  fs::create_directory(dir_ / "elsewhere");
  options_.scoresPath = "elsewhere/MY.QO";
  EXPECT_EQ(Run(game), 0) << err_;
  EXPECT_EQ(fs::file_size(dir_ / "elsewhere" / "MY.QO"), 120u);
}

TEST_F(HeadlessRun, BadInputStopsBeforeTheGameStarts) {
  bool started = false;
  auto game = [&](auto&, auto&) {
    started = true;
    throw platform::ProgramEnd{0};
  };
  struct Case {
    const char* name;
    std::string keysPath, logPath;
    int status;
    std::string message;
  };
  Script("Enter\n\n  Space Jump\n");
  fs::create_directory(dir_ / "folder");
  const Case cases[] = {
      {"no such script", "missing.keys", "run.log.jsonl", 2, "cannot read the key script missing.keys"},
      {"script is a folder", "folder", "run.log.jsonl", 2, "cannot read the key script folder"},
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

TEST_F(HeadlessRun, ScriptFromStandardInput) {
  options_.keysPath = "-";
  std::istringstream in("+100 Enter\n");
  std::ostringstream err;
  platform::GameDuration readAt{};
  auto game = [&](auto&, platform::Platform& p) {
    p.keyboard.ReadKey();
    readAt = p.clock.Now();
    p.keyboard.ReadKey();
  };
  EXPECT_EQ(platform::headless::Run(options_, err, in, game), 0) << err.str();
  EXPECT_EQ(readAt, 100ms);
}

}  // namespace
