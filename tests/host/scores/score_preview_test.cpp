// A score file read for the player before it replaces the one in use: its
// entries as text, and the warnings that tell a table from other bytes.
#include "host/scores/score_preview.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::PreviewScores;
using Bytes = std::vector<std::uint8_t>;

// Ten entries: name k is "Qo", total 40 + k.
Bytes Table() {
  Bytes b(120, 0);
  for (int k = 0; k < 10; ++k) {
    b[11 * k] = 2;
    b[11 * k + 1] = 'Q';
    b[11 * k + 2] = 'o';
    b[110 + k] = static_cast<std::uint8_t>(40 + k);
  }
  return b;
}

TEST(PreviewScores, ReadsTheEntriesAsTheBoardShowsThem) {
  Bytes b = Table();
  // "Åsa Öt" in code page 437, and bytes after the length that belong to no name.
  const Bytes name = {6, 0x8f, 's', 'a', ' ', 0x99, 't', 'x', 'y', 'z', 1};
  std::copy(name.begin(), name.end(), b.begin());
  const auto p = PreviewScores(b);
  ASSERT_TRUE(p.wholeRecord);
  ASSERT_EQ(p.entries.size(), 10u);
  EXPECT_EQ(p.entries[0].name, "Åsa Öt");
  EXPECT_EQ(p.entries[0].total, 40);
  EXPECT_EQ(p.entries[9].name, "Qo");
  EXPECT_EQ(p.entries[9].total, 49);
  EXPECT_TRUE(p.warnings.empty());
  EXPECT_EQ(host::ScorePreviewJson(p).rfind(R"({"whole":true,"entries":[{"name":"Åsa Öt","total":40},)", 0), 0u);
}

TEST(PreviewScores, WarnsOfWhatNoGameWrites) {
  struct Case {
    const char* name;
    void (*change)(Bytes&);
    const char* warning;  // a word of it; null for none
  } cases[] = {
      {"the defaults of a new file", [](Bytes& b) { std::fill(b.begin() + 110, b.end(), 40); }, nullptr},
      {"totals out of order", [](Bytes& b) { b[111] = 30; }, "not in order"},
      {"a total below nine strokes", [](Bytes& b) { b[110] = 3; }, "below 9"},
      {"a length byte above ten",
       [](Bytes& b) {
         b[22] = 11;
         std::fill_n(b.begin() + 23, 10, 'a');
       },
       "longer than the 10"},
      {"a control character in a name", [](Bytes& b) { b[12] = 7; }, "control characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = Table();
    c.change(b);
    const auto p = PreviewScores(b);
    if (!c.warning) {
      EXPECT_TRUE(p.warnings.empty());
      continue;
    }
    ASSERT_EQ(p.warnings.size(), 1u);
    EXPECT_NE(p.warnings[0].find(c.warning), std::string::npos) << p.warnings[0];
  }
}

TEST(PreviewScores, RandomBytesWarnAndAWrongSizeIsNoTable) {
  Bytes noise(120);
  std::uint32_t x = 12345;
  for (auto& v : noise) v = static_cast<std::uint8_t>((x = x * 1103515245 + 12345) >> 24);
  EXPECT_FALSE(PreviewScores(noise).warnings.empty());
  for (std::size_t size : {0u, 119u, 121u, 100000u}) {
    const auto p = PreviewScores(Bytes(size, 40));
    EXPECT_FALSE(p.wholeRecord);
    EXPECT_TRUE(p.entries.empty());
  }
}

}  // namespace
