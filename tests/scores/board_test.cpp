// The score board and the name entry: who qualifies, what the keys do, and
// what the screen shows. Texts are compared with the font's own drawing of
// the expected code page 437 bytes.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "scores/scores.h"
#include "tests/support/fake_platform.h"

namespace {

using testing_support::FakeMachine;

scores::ScoreTable Defaults() {
  scores::ScoreTable t{};
  for (int k = 0; k < scores::kEntries; ++k) {
    scores::StoreName(t.Names[k], "Qo");
    t.Scores[k] = 40;
  }
  return t;
}

// A screen drawn by the test itself, for comparing.
platform::Graphics Picture(const std::function<void(platform::Graphics&)>& draw) {
  platform::Graphics g;
  draw(g);
  return g;
}

void Text(platform::Graphics& g, int x, int y, int size, int colour, std::string_view cp437) {
  g.SetColor(colour);
  g.SetTextStyle(0, 0, size);
  g.OutTextXY(x, y, cp437);
}

int LitPixels(const platform::Graphics& g) {
  int n = 0;
  for (auto px : g.Pixels()) n += px != 0;
  return n;
}

// Compares a rectangle of two screens; reports where they differ.
::testing::AssertionResult SameRegion(const platform::Graphics& actual, const platform::Graphics& expected,
                                      int left, int top, int right, int bottom) {
  int differ = 0;
  std::ostringstream first;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (actual.GetPixel(x, y) != expected.GetPixel(x, y) && differ++ == 0)
        first << " first at (" << x << ", " << y << "): " << actual.GetPixel(x, y) << " instead of "
              << expected.GetPixel(x, y);
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " pixels differ in (" << left << ", " << top << ")-("
                                       << right << ", " << bottom << ");" << first.str();
}

// The text's cells on the screen hold exactly the text in that colour (on
// black), as the font draws it.
::testing::AssertionResult ShowsText(const platform::Graphics& screen, int x, int y, int size, int colour,
                                     std::string_view cp437) {
  auto expected = Picture([&](platform::Graphics& g) { Text(g, x, y, size, colour, cp437); });
  if (cp437.find_first_not_of(' ') != std::string_view::npos && LitPixels(expected) == 0)
    return ::testing::AssertionFailure() << "the font draws nothing for the text";
  int width = static_cast<int>(cp437.size()) * 8 * size;
  return SameRegion(screen, expected, x, y, x + std::max(width, 8 * size) - 1, y + 8 * size - 1);
}

TEST(ShowScoreBoard, OnlyARoundBelowTheTenthEntryIsEntered) {
  struct Case {
    const char* name;
    int total;
    int tenth;
    bool qualifies;
  };
  const Case cases[] = {
      {"one better than the tenth", 39, 40, true},
      {"equal to the tenth", 40, 40, false},
      {"an abandoned round", 100, 40, false},
      {"the tenth read as 0..255 (200)", 150, 200, true},
      {"worse than a tenth of 255", 255, 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeMachine m;
    game::GameState s;
    s.ScoreTable = Defaults();
    s.ScoreTable.Scores[9] = static_cast<std::uint8_t>(c.tenth);
    const auto before = scores::ToRecord(s.ScoreTable);
    s.Strokes = static_cast<std::int16_t>(c.total);
    // Keys already waiting are the name when there is an entry; otherwise
    // the board throws them away.
    m.keyboard.Press({'B', 'o', 13});
    m.keyboard.Pause();
    m.keyboard.Press({' '});

    EXPECT_TRUE(m.Play(scores::ShowScoreBoard(s, m.p)));

    EXPECT_TRUE(m.keyboard.codes.empty());
    EXPECT_FALSE(s.QuitRequested);
    EXPECT_EQ(m.gfx.TextSize(), 1);
    ASSERT_EQ(m.events.rounds.size(), 1u);
    EXPECT_EQ(m.events.rounds[0], std::make_pair(c.total, c.qualifies));
    if (c.qualifies) {
      EXPECT_EQ(m.scoreFile.creates, 1);
      int k = 0;
      while (k < scores::kEntries && scores::NameOf(s.ScoreTable.Names[k]) != "Bo") ++k;
      ASSERT_LT(k, scores::kEntries) << "the name was not stored";
      EXPECT_EQ(s.ScoreTable.Scores[k], c.total);
    } else {
      EXPECT_EQ(scores::ToRecord(s.ScoreTable), before);
      EXPECT_EQ(m.scoreFile.creates, 0);
      EXPECT_EQ(m.scoreFile.writes, 0);
    }
  }
}

TEST(EnterName, KeysMakeTheName) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> keys;
    std::string typed;
  };
  const Case cases[] = {
      {"Enter first: an empty name", {13}, ""},
      {"an eleventh character is ignored", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 13}, "ABCDEFGHIJ"},
      {"Backspace removes the last character", {'a', 'b', 8, 'c', 13}, "ac"},
      {"Backspace on an empty line does nothing", {8, 8, 'x', 13}, "x"},
      {"Esc and other control codes do nothing", {27, 'a', 9, 1, 0, 13}, "a"},
      {"a cursor key adds its scan code", {0, 72, 0, 83, 13}, "HS"},
      {"code page 437 letters, 127 and 255 count", {0x86, 0x84, 0x94, 127, 255, 13}, "\x86\x84\x94\x7F\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeMachine m;
    game::GameState s;
    m.keyboard.codes.assign(c.keys.begin(), c.keys.end());
    EXPECT_EQ(m.Result(scores::EnterName(s, m.p)), c.typed);
    EXPECT_EQ(s.LastKey, 13);
    EXPECT_TRUE(m.keyboard.codes.empty());
  }
}

TEST(ShowScoreBoard, OnlyAKeyPressedAfterTheBoardDecides) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> waiting, pressed;
    bool quits;
    std::uint8_t lastKey;
  };
  const Case cases[] = {
      {"Esc ends the game", {}, {27}, true, 27},
      {"any other key goes on", {}, {'x'}, false, 'x'},
      {"Enter goes on", {}, {13}, false, 13},
      {"a waiting Esc is thrown away", {27}, {' '}, false, ' '},
      {"waiting keys are thrown away, then Esc", {'a', 'b'}, {27}, true, 27},
      {"a cursor key goes on on its first code", {}, {0, 72}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeMachine m;
    game::GameState s;
    s.ScoreTable = Defaults();
    s.Strokes = 40;
    m.keyboard.codes.assign(c.waiting.begin(), c.waiting.end());
    m.keyboard.Pause();
    m.keyboard.codes.insert(m.keyboard.codes.end(), c.pressed.begin(), c.pressed.end());
    EXPECT_TRUE(m.Play(scores::ShowScoreBoard(s, m.p)));
    EXPECT_EQ(s.QuitRequested, c.quits);
    EXPECT_EQ(s.LastKey, c.lastKey);
    // Only the deciding code is read; a cursor key's scan code is left.
    EXPECT_EQ(m.keyboard.codes.size(), c.pressed.size() - 1);
  }
}

TEST(ShowScoreBoard, KeysAfterTheNamesEnterAreThrownAway) {
  FakeMachine m;
  game::GameState s;
  s.ScoreTable = Defaults();
  s.Strokes = 30;
  m.keyboard.Press({'N', 13, 27, 'q'});
  m.keyboard.Pause();
  m.keyboard.Press({' '});
  EXPECT_TRUE(m.Play(scores::ShowScoreBoard(s, m.p)));
  EXPECT_FALSE(s.QuitRequested);
  EXPECT_EQ(scores::NameOf(s.ScoreTable.Names[0]), "N");
  EXPECT_EQ(m.gfx.TextSize(), 1);
}

// The edit line while a name is typed: the prompt, and the current name in
// white with nothing left of earlier glyphs and no visible cursor. The
// entry is stopped before Enter by running out of keys.
TEST(EnterName, EditLineShowsExactlyTheCurrentName) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> keys;
    std::string shown;
  };
  const Case cases[] = {
      {"nothing typed yet", {}, ""},
      {"å ä ö", {0x86, 0x84, 0x94}, "\x86\x84\x94"},
      {"a removed character leaves no trace", {'a', 'b', 'c', 8, 0x94}, "ab\x94"},
      {"Backspace to empty", {'W', 'M', 8, 8, 8}, ""},
      {"an eleventh character", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'}, "ABCDEFGHIJ"},
      {"a cursor key", {'x', 0, 72}, "xH"},
  };
  // The letters must look like themselves, not like their plain forms.
  auto aRing = Picture([](platform::Graphics& g) { Text(g, 0, 0, 2, 15, "\x86"); });
  auto a = Picture([](platform::Graphics& g) { Text(g, 0, 0, 2, 15, "a"); });
  ASSERT_FALSE(SameRegion(aRing, a, 0, 0, 15, 15)) << "the font has no distinct glyph for å";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeMachine m;
    game::GameState s;
    m.keyboard.codes.assign(c.keys.begin(), c.keys.end());
    EXPECT_FALSE(m.Play(scores::EnterName(s, m.p)));  // the keys ran out
    auto expected = Picture([&](platform::Graphics& g) {
      Text(g, 0, 10, 1, 13, "Ett godk\x84nt resultat; ditt namn:");
      Text(g, 0, 30, 2, 15, c.shown);
    });
    EXPECT_TRUE(SameRegion(m.gfx, expected, 0, 0, 639, 349));
  }
}

// Enter takes the prompt and the edit line away: rows 1 to 50, x 0 to 320.
TEST(EnterName, EnterBlacksOutThePromptRows) {
  FakeMachine m;
  game::GameState s;
  m.gfx.SetColor(7);
  for (int y = 0; y <= 60; ++y) m.gfx.Line(0, y, 400, y);
  m.keyboard.Press({'B', 'o', 13});
  EXPECT_TRUE(m.Play(scores::EnterName(s, m.p)));
  auto expected = Picture([](platform::Graphics& g) {
    g.SetColor(7);
    for (int y = 0; y <= 60; ++y) g.Line(0, y, 400, y);
    g.SetColor(0);
    for (int y = 1; y <= 50; ++y) g.Line(0, y, 320, y);
  });
  ASSERT_GT(LitPixels(expected), 0) << "lines are not drawn yet";
  EXPECT_TRUE(SameRegion(m.gfx, expected, 0, 0, 639, 349));
}

TEST(ShowScoreBoard, DrawsFramesHeadingsAndRows) {
  FakeMachine m;
  game::GameState s;
  s.ScoreTable = Defaults();
  scores::StoreName(s.ScoreTable.Names[0], "Anna");
  s.ScoreTable.Scores[0] = 7;
  scores::StoreName(s.ScoreTable.Names[1], "");  // an entry made with Enter alone
  s.ScoreTable.Scores[1] = 12;
  scores::StoreName(s.ScoreTable.Names[2], "ABCDEFGHIJ");
  s.ScoreTable.Names[2].length = 200;  // from a foreign file: shown cut to ten
  s.ScoreTable.Scores[2] = 200;
  scores::StoreName(s.ScoreTable.Names[3], "\x8Fs\x94");
  s.ScoreTable.Scores[3] = 0;
  s.Strokes = 40;
  m.keyboard.Pause();
  m.keyboard.Press({'x'});
  EXPECT_TRUE(m.Play(scores::ShowScoreBoard(s, m.p)));

  // Two outlines per frame, two pixels apart.
  struct Point {
    int x, y, colour;
  };
  const Point frames[] = {
      {400, 10, 14}, {620, 300, 14}, {510, 10, 14}, {400, 150, 14}, {401, 11, 0},
      {402, 12, 2},  {618, 298, 2},  {510, 298, 2}, {618, 150, 2},  {403, 13, 0},
      {0, 0, 2},     {300, 100, 2},  {150, 0, 2},   {300, 50, 2},   {1, 1, 0},
      {2, 2, 14},    {298, 98, 14},  {150, 98, 14}, {2, 50, 14},    {3, 3, 0},
  };
  for (const Point& pt : frames)
    EXPECT_EQ(m.gfx.GetPixel(pt.x, pt.y), pt.colour) << "at (" << pt.x << ", " << pt.y << ")";

  struct Shown {
    int x, y, size, colour;
    std::string text;
  };
  const Shown texts[] = {
      {10, 25, 2, 3, "  ESC Avslutar."},
      {10, 65, 2, 3, "Enter forts\x84tter."},
      {435, 30, 1, 13, "Ber\x94mda minigolfare:"},
      {420, 60, 1, 11, "Golfare:"},
      {540, 60, 1, 10, "Slag:"},
      {420, 100, 1, 11, "Anna"},
      {560, 100, 1, 10, "7"},  // no leading zero or space
      {420, 120, 1, 11, "          "},  // an empty name: only the total shows
      {560, 120, 1, 10, "12"},
      {420, 140, 1, 11, "ABCDEFGHIJ"},
      {500, 140, 1, 11, " "},  // nothing beyond the tenth character
      {560, 140, 1, 10, "200"},
      {420, 160, 1, 11, "\x8Fs\x94"},
      {560, 160, 1, 10, "0"},
      {420, 280, 1, 11, "Qo"},
      {560, 280, 1, 10, "40"},
  };
  for (const Shown& t : texts) {
    SCOPED_TRACE(t.text);
    EXPECT_TRUE(ShowsText(m.gfx, t.x, t.y, t.size, t.colour, t.text));
  }
  EXPECT_EQ(m.gfx.TextSize(), 1);
}

}  // namespace
