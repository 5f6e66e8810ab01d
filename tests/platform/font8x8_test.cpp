// The code page 437 font: every code the game can write has a glyph of its
// own, and the glyphs are the PC's own ROM table.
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

// The PC's ROM bytes for a letter, a digit, the Swedish letters of the
// texts, the full block of the gauges and the four arrows of the spin label.
TEST(Font8x8, GlyphsAreThePcRomTable) {
  struct Case {
    const char* name;
    int code;
    Glyph8x8 rom;
  };
  const Case cases[] = {
      {"A", 'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
      {"n", 'n', {0x00, 0x00, 0xF8, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},
      {"0", '0', {0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}},
      {"a ring", 0x86, {0x30, 0x30, 0x78, 0x0C, 0x7C, 0xCC, 0x7E, 0x00}},
      {"a diaeresis", 0x84, {0xCC, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x7E, 0x00}},
      {"o diaeresis", 0x94, {0x00, 0xCC, 0x00, 0x78, 0xCC, 0xCC, 0x78, 0x00}},
      {"A ring", 0x8F, {0x30, 0x30, 0x00, 0x78, 0xCC, 0xFC, 0xCC, 0x00}},
      {"A diaeresis", 0x8E, {0xC6, 0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0x00}},
      {"O diaeresis", 0x99, {0xC3, 0x18, 0x3C, 0x66, 0x66, 0x3C, 0x18, 0x00}},
      {"e acute", 0x82, {0x1C, 0x00, 0x78, 0xCC, 0xFC, 0xC0, 0x78, 0x00}},
      {"full block", 0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"up arrow", 0x18, {0x18, 0x3C, 0x7E, 0x18, 0x18, 0x18, 0x18, 0x00}},
      {"down arrow", 0x19, {0x18, 0x18, 0x18, 0x18, 0x7E, 0x3C, 0x18, 0x00}},
      {"right arrow", 0x1A, {0x00, 0x18, 0x0C, 0xFE, 0x0C, 0x18, 0x00, 0x00}},
      {"left arrow", 0x1B, {0x00, 0x30, 0x60, 0xFE, 0x60, 0x30, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Picture(kFont8x8[static_cast<std::size_t>(c.code)]), Picture(c.rom));
  }
}

}  // namespace
