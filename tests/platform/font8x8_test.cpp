// The code page 437 font: every code the game can write has a glyph of its
// own, and the characters of its texts look as they should.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/font8x8.h"

namespace {

using platform::Glyph8x8;
using platform::kFont8x8;

std::string Picture(const Glyph8x8& g) {
  std::string out;
  for (auto row : g) {
    for (int bit = 0x80; bit; bit >>= 1) out += (row & bit) ? '#' : '.';
    out += '\n';
  }
  return out;
}

std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) out += std::string(r) + '\n';
  return out;
}

bool Blank(int code) { return code == 0 || code == 32 || code == 255; }

TEST(Font8x8, EveryCodeButTheBlanksHasAGlyph) {
  for (int code = 0; code < 256; ++code) {
    bool empty = true;
    for (auto row : kFont8x8[code]) empty = empty && row == 0;
    EXPECT_EQ(empty, Blank(code)) << "code " << code;
  }
}

// Code page 437 gives every code its own character (the double-line box
// pieces, the two middle dots, the arrows and triangles included).
TEST(Font8x8, GlyphsAreDistinct) {
  std::map<Glyph8x8, int> seen;
  for (int code = 0; code < 256; ++code) {
    if (Blank(code)) continue;
    auto [it, fresh] = seen.emplace(kFont8x8[code], code);
    EXPECT_TRUE(fresh) << "codes " << it->second << " and " << code << " look alike";
  }
}

TEST(Font8x8, CharactersOfTheGamesTexts) {
  struct Case {
    int code;
    std::string picture;
  };
  const Case cases[] = {
      {0xDB, Rows({"########", "########", "########", "########", "########", "########",
                   "########", "########"})},
      {'A', Rows({"..###...", ".##.##..", "##...##.", "#######.", "##...##.", "##...##.", "##...##.",
                  "........"})},
      {'k', Rows({"###.....", ".##.....", ".##..##.", ".##.##..", ".####...", ".##.##..", "###..##.",
                  "........"})},
      {0x86 /* å */, Rows({"..###...", "........", ".####...", "....##..", ".#####..", "##..##..",
                           ".###.##.", "........"})},
      {0x99 /* Ö */, Rows({"##...##.", "..###...", ".##.##..", "##...##.", "##...##.", ".##.##..",
                           "..###...", "........"})},
      {0x1A /* → */, Rows({"........", "...##...", "....##..", "#######.", "....##..", "...##...",
                           "........", "........"})},
  };
  for (const auto& c : cases) EXPECT_EQ(Picture(kFont8x8[c.code]), c.picture) << "code " << c.code;
}

// The four arrows of the spin label (codes 0x18 to 0x1B) point their way.
TEST(Font8x8, ArrowsPointTheirWay) {
  auto column = [](int code, int col) {
    int n = 0;
    for (auto row : kFont8x8[code]) n += (row >> (7 - col)) & 1;
    return n;
  };
  auto row = [](int code, int r) { return __builtin_popcount(kFont8x8[code][r]); };
  EXPECT_GT(row(0x18, 1), row(0x18, 5));        // up: the head at the top
  EXPECT_GT(row(0x19, 5), row(0x19, 1));        // down
  EXPECT_GT(column(0x1A, 5), column(0x1A, 1));  // right
  EXPECT_GT(column(0x1B, 1), column(0x1B, 5));  // left
}

}  // namespace
