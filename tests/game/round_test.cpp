// Whole rounds end to end, headless: nine holes to the cup with the committed
// key script, a name with Swedish letters on the board, then the end or a
// second round.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/game.h"
#include "platform/graphics.h"
#include "tests/support/headless_run.h"
#include "tests/support/screen.h"

namespace {

using namespace testing_support;

std::string FullRoundKeys() {
  return ReadText(fs::path(MINIBANA_SOURCE_DIR) / "tests/scripts/full_round.keys");
}

// Every glyph pixel of the text shows the colour.
void ExpectText(const Picture& pic, int x, int y, const std::string& cp437, std::uint32_t rgb) {
  auto mask = testing_support::TextMask(x, y, 1, cp437);
  int lit = 0;
  for (int py = y; py < y + 8; ++py)
    for (int px = x; px < x + 8 * static_cast<int>(cp437.size()) && px < 640; ++px)
      if (mask.GetPixel(px, py)) {
        ++lit;
        ASSERT_EQ(pic.At(px, py), rgb) << "text \"" << cp437 << "\" at (" << px << ", " << py << ")";
      }
  EXPECT_GT(lit, 0) << cp437;
}

const std::string kName = "\x8f" "sa \x99" "berg";  // "Åsa Öberg" in code page 437

TEST_F(HeadlessRun, FullRoundNameOnTheBoardThenTheClosingScreen) {
  Script(FullRoundKeys() + "\"Åsa Öberg\" Enter snap:board.png Esc\n");
  options_.screenshotPath = "closing.png";
  ASSERT_EQ(Run(), 0) << err_;

  auto log = Log();
  ASSERT_EQ(log.size(), 13u);
  EXPECT_EQ(log[11], R"({"event":"round","total":11,"qualified":true})");
  EXPECT_EQ(log[12], R"({"event":"end","reason":"quit"})");

  // The file: the new best round in entry 1, the first default moved to
  // entry 10 over the tail of the name that stood there.
  std::string file = ReadText(dir_ / "GOLF.QO");
  ASSERT_EQ(file.size(), 120u);
  std::string expected;
  expected += '\x09' + kName + '\0';
  for (int k = 2; k <= 9; ++k) expected += std::string("\x02Qo") + std::string(8, '\0');
  expected += "\x02Qo" + kName.substr(2) + '\0';
  expected += '\x0b' + std::string(9, '\x28');
  EXPECT_EQ(file, expected);

  // The board: ten rows of names and totals beside the hints.
  auto board = ReadPng(dir_ / "board.png");
  ASSERT_EQ(board.width, 640);
  const auto cyan = platform::EgaToRgb(59), green = platform::EgaToRgb(58);
  ExpectText(board, 420, 100, kName, cyan);
  ExpectText(board, 560, 100, "11", green);
  for (int i = 2; i <= 10; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    ExpectText(board, 420, 80 + 20 * i, "Qo", cyan);
    ExpectText(board, 560, 80 + 20 * i, "40", green);
  }
  ExpectText(board, 435, 30, "Ber\x94mda minigolfare:", platform::EgaToRgb(61));
  // The outer frames are drawn in colour 14, which the last drop's flash
  // left at hole 9 + 51.
  EXPECT_EQ(board.At(400, 10), platform::EgaToRgb(60));
  EXPECT_EQ(board.At(2, 2), platform::EgaToRgb(60));

  // The closing picture: everything black but what colour 8 drew, in EGA 23.
  auto closing = ReadPng(dir_ / "closing.png");
  ASSERT_EQ(closing.width, 640);
  int shown = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      auto c = closing.At(x, y);
      if (c != 0) {
        ASSERT_EQ(c, platform::EgaToRgb(23)) << "(" << x << ", " << y << ")";
        ++shown;
      }
    }
  EXPECT_GT(shown, 1000);
  EXPECT_EQ(closing.At(1, 330), platform::EgaToRgb(23));
}

TEST_F(HeadlessRun, AnyOtherKeyOnTheBoardStartsANewRound) {
  // After the first round: Space on the board, then Esc at the first aim of
  // the second round abandons it, and Esc on its board ends the game.
  Script(FullRoundKeys() + "\"Åsa Öberg\" Enter Space snap:second.png Esc Esc\n");
  ASSERT_EQ(Run(), 0) << err_;
  auto log = Log();
  ASSERT_EQ(log.size(), 15u);
  EXPECT_EQ(log[11], R"({"event":"round","total":11,"qualified":true})");
  // The abandoned round still rolls once, with the last gauge readings
  // (speed count 66, scaled twice: 2) and no gauges of its own.
  EXPECT_NE(log[12].find(R"("hole":11,"stroke":100,"from":[522,280])"), std::string::npos) << log[12];
  EXPECT_NE(log[12].find(R"("speed":null,"spin":null)"), std::string::npos) << log[12];
  EXPECT_EQ(log[13], R"({"event":"round","total":100,"qualified":false})");
  EXPECT_EQ(log[14], R"({"event":"end","reason":"quit"})");

  // The second round starts on a wiped screen at hole 1, stroke 1.
  auto second = ReadPng(dir_ / "second.png");
  ASSERT_EQ(second.width, 640);
  ExpectText(second, 170, 290, "Bana:", platform::EgaToRgb(59));
  ExpectText(second, 210, 290, "1", platform::EgaToRgb(59));
  ExpectText(second, 210, 270, "1", platform::EgaToRgb(59));
  EXPECT_EQ(second.At(620, 50), 0u);  // nothing of the board is left

  // Only the qualifying round touched the file.
  std::string file = ReadText(dir_ / "GOLF.QO");
  ASSERT_EQ(file.size(), 120u);
  EXPECT_EQ(file.substr(0, 11), '\x09' + kName + '\0');
  EXPECT_EQ(static_cast<unsigned char>(file[110]), 11);
}

TEST_F(HeadlessRun, AbandonedFirstRoundScoresOneHundredAndTouchesNothing) {
  Script("Esc Esc\n");
  ASSERT_EQ(Run(), 0) << err_;
  auto log = Log();
  ASSERT_EQ(log.size(), 3u);
  // The first aim of the run: no gauge reading yet, the ball stays put.
  EXPECT_EQ(log[0],
            R"({"event":"stroke","hole":11,"stroke":100,"from":[522,280],"aim":[522,270],)"
            R"("speed":null,"spin":null,"steps":1,"rest":[522,280],"holed":false})");
  EXPECT_EQ(log[1], R"({"event":"round","total":100,"qualified":false})");
  // The defaults were written once at the start and never again.
  std::string file = ReadText(dir_ / "GOLF.QO");
  ASSERT_EQ(file.size(), 120u);
  EXPECT_EQ(file.substr(110), std::string(10, '\x28'));
}

// One hole alone, as a course maker tries it: hole 5 by its own number, to
// the cup or given up at the aim, with no board and no score file.
TEST_F(HeadlessRun, OneHoleAlonePlaysToTheCupOrIsGivenUp) {
  struct Case {
    const char* keys;
    std::vector<std::string> strokes;  // the log's stroke lines, without their "event"
    int holeNo, strokesAfter;
  };
  const Case cases[] = {
      {"PgUp PgUp PgUp PgUp PgUp PgUp PgUp PgUp Enter +660 Space +10 Space\n"
       "Left Enter +660 Space +480 Space\n",
       {R"("hole":5,"stroke":1)", R"("hole":5,"stroke":2)"}, 5, 3},
      {"Esc\n", {R"("hole":11,"stroke":100)"}, 11, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Script(c.keys);
    const game::GameState* played = nullptr;
    ASSERT_EQ(Run([&](game::GameState& s, platform::Platform& p) -> platform::Task<int> {
                played = &s;
                co_await game::PlayOneHole(s, p, 5);
                EXPECT_EQ(s.HoleNo, c.holeNo);
                if (c.strokesAfter >= 0) {
                  EXPECT_EQ(s.Strokes, c.strokesAfter);
                }
                co_return 0;
              }),
              0)
        << err_;
    ASSERT_NE(played, nullptr);
    const auto log = Log();
    ASSERT_EQ(log.size(), c.strokes.size() + 1) << LastLogLine();
    for (std::size_t i = 0; i < c.strokes.size(); ++i) EXPECT_NE(log[i].find(c.strokes[i]), std::string::npos) << log[i];
    EXPECT_EQ(log[c.strokes.size() - 1].find(R"("holed":true)") != std::string::npos, c.holeNo == 5);
    EXPECT_FALSE(fs::exists(dir_ / "GOLF.QO"));
  }
}

}  // namespace
