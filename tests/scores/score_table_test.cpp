// The table in memory: the exchange sort with its order of equal totals,
// the bytes a save writes, and names that move without their slots' tails.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scores/scores.h"
#include "tests/support/fake_platform.h"

namespace {

using Entries = std::vector<std::pair<std::string, int>>;

scores::ScoreTable TableOf(const Entries& entries) {
  scores::ScoreTable t{};
  for (std::size_t k = 0; k < entries.size(); ++k) {
    scores::StoreName(t.Names[k], entries[k].first);
    t.Scores[k] = static_cast<std::uint8_t>(entries[k].second);
  }
  return t;
}

Entries EntriesOf(const scores::ScoreTable& t) {
  Entries e;
  for (int k = 0; k < scores::kEntries; ++k)
    e.emplace_back(std::string(scores::NameOf(t.Names[k])), t.Scores[k]);
  return e;
}

// A record byte by byte: ten slots (length, characters padded with the
// given tails) and ten totals.
scores::ScoreRecord RecordOf(const std::vector<std::string>& slots, const std::vector<int>& totals) {
  scores::ScoreRecord r{};
  for (std::size_t k = 0; k < slots.size(); ++k)
    for (std::size_t b = 0; b < slots[k].size(); ++b) r[11 * k + b] = static_cast<std::uint8_t>(slots[k][b]);
  for (std::size_t k = 0; k < totals.size(); ++k) r[110 + k] = static_cast<std::uint8_t>(totals[k]);
  return r;
}

TEST(SortAndSaveScores, ExchangeSortOrder) {
  struct Case {
    const char* name;
    Entries before, after;
  };
  const Entries players = {{"P1", 30}, {"P2", 30}, {"P3", 35}, {"P4", 35}, {"P5", 40},
                           {"P6", 40}, {"P7", 40}, {"P8", 40}, {"P9", 40}};
  auto with = [&](std::pair<std::string, int> tenth) {
    Entries e = players;
    e.push_back(std::move(tenth));
    return e;
  };
  const Case cases[] = {
      {"equal totals change their order", with({"N", 20}),
       {{"N", 20}, {"P2", 30}, {"P1", 30}, {"P4", 35}, {"P3", 35},
        {"P6", 40}, {"P7", 40}, {"P8", 40}, {"P9", 40}, {"P5", 40}}},
      {"a new total equal to others lands after them", with({"N", 35}),
       {{"P1", 30}, {"P2", 30}, {"P3", 35}, {"P4", 35}, {"N", 35},
        {"P6", 40}, {"P7", 40}, {"P8", 40}, {"P9", 40}, {"P5", 40}}},
      {"defaults with a new 39: the first entry moves to the end",
       {{"D1", 40}, {"D2", 40}, {"D3", 40}, {"D4", 40}, {"D5", 40},
        {"D6", 40}, {"D7", 40}, {"D8", 40}, {"D9", 40}, {"N", 39}},
       {{"N", 39}, {"D2", 40}, {"D3", 40}, {"D4", 40}, {"D5", 40},
        {"D6", 40}, {"D7", 40}, {"D8", 40}, {"D9", 40}, {"D1", 40}}},
      {"totals compare unsigned",
       {{"A", 200}, {"B", 40}, {"C", 255}, {"D", 0}, {"E", 128},
        {"F", 127}, {"G", 1}, {"H", 100}, {"I", 99}, {"J", 39}},
       {{"D", 0}, {"G", 1}, {"J", 39}, {"B", 40}, {"I", 99},
        {"H", 100}, {"F", 127}, {"E", 128}, {"A", 200}, {"C", 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::FakeMachine m;
    game::GameState s;
    s.ScoreTable = TableOf(c.before);
    scores::SortAndSaveScores(s, m.p);
    EXPECT_EQ(EntriesOf(s.ScoreTable), c.after);
    // The whole record, exactly as sorted, is what the file now holds.
    const auto record = scores::ToRecord(s.ScoreTable);
    EXPECT_EQ(m.scoreFile.bytes, std::vector<std::uint8_t>(record.begin(), record.end()));
  }
}

TEST(LoadScores, CreatesTheDefaultFileByteForByte) {
  testing_support::FakeMachine m;  // no file yet
  game::GameState s;
  EXPECT_TRUE(scores::LoadScores(s, m.p));
  const std::string qo("\x02Qo", 3);
  const auto expected = RecordOf(std::vector<std::string>(10, qo), std::vector<int>(10, 40));
  EXPECT_EQ(scores::ToRecord(s.ScoreTable), expected);
  EXPECT_EQ(m.scoreFile.bytes, std::vector<std::uint8_t>(expected.begin(), expected.end()));
  EXPECT_TRUE(m.console.text.empty());
}

// A qualifying 39 on the default table: the new name goes to entry 1 and
// "Qo" back to entry 10, each written over the other's slot, so the tail of
// "Anna" stays behind in slot 10 and is saved with it.
TEST(ShowScoreBoard, NewBestRoundRewritesTheFileWithSlotTails) {
  testing_support::FakeMachine m;
  game::GameState s;
  EXPECT_TRUE(scores::LoadScores(s, m.p));
  m.scoreFile.creates = m.scoreFile.writes = 0;
  s.Strokes = 39;
  m.keyboard.Press({'A', 'n', 'n', 'a', 13});
  m.keyboard.Pause();
  m.keyboard.Press({' '});
  EXPECT_TRUE(m.Play(scores::ShowScoreBoard(s, m.p)));

  std::vector<std::string> slots(10, std::string("\x02Qo", 3));
  slots[0] = std::string("\x04" "Anna", 5);
  slots[9] = std::string("\x02Qona", 5);
  std::vector<int> totals(10, 40);
  totals[0] = 39;
  const auto expected = RecordOf(slots, totals);
  EXPECT_EQ(scores::ToRecord(s.ScoreTable), expected);
  EXPECT_EQ(m.scoreFile.creates, 1);
  EXPECT_EQ(m.scoreFile.bytes, std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

// A length byte above ten (never written by the game) is read as ten, and
// a name moved by the sort is stored cut to ten.
TEST(SortAndSaveScores, OverlongLengthByteStaysInsideItsSlot) {
  testing_support::FakeMachine m;
  game::GameState s;
  std::vector<std::string> slots = {std::string("\xC8" "ABCDEFGHIJ", 11), std::string("\x01x", 2)};
  s.ScoreTable = scores::FromRecord(RecordOf(slots, {50, 10, 60, 60, 60, 60, 60, 60, 60, 60}));
  EXPECT_EQ(scores::NameOf(s.ScoreTable.Names[0]), "ABCDEFGHIJ");
  scores::SortAndSaveScores(s, m.p);
  EXPECT_EQ(scores::NameOf(s.ScoreTable.Names[0]), "x");
  EXPECT_EQ(s.ScoreTable.Names[1].length, 10);
  EXPECT_EQ(scores::NameOf(s.ScoreTable.Names[1]), "ABCDEFGHIJ");
  EXPECT_EQ(s.ScoreTable.Scores[0], 10);
  EXPECT_EQ(s.ScoreTable.Scores[1], 50);
}

}  // namespace
