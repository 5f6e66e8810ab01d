// The wall path language: the exact bars and pen moves of each direction, the
// length rule, and strings that are not well formed.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "course/course.h"
#include "tests/support/screen.h"

namespace course {
// Pens print as (x, y) in failure messages.
void PrintTo(const Pen& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
}  // namespace course

namespace {

using course::Pen;
using course::PenTrace;
using testing_support::CountColour;
using testing_support::CoversExactly;
using testing_support::Rect;

constexpr int kWall = 12;

struct Drawn {
  platform::Graphics gfx;
  PenTrace trace;
};

// Draws one path on a black screen in the wall colour.
void Draw(Drawn& d, int thickness, Pen start, std::string_view commands) {
  game::GameState s;
  d.gfx.SetColor(kWall);
  course::SetWallThickness(s, static_cast<std::uint8_t>(thickness));
  course::DrawPath(s, d.gfx, start.X, start.Y, commands, &d.trace);
}

// ---- The two worked outlines, command by command -------------------------

struct BarCase {
  const char* command;
  Pen before;
  Rect bar;
  Pen after;
};

// Every command of "U300L150D300R163" from (500, 310) and of
// "D020R034D011U030" from (406, 50), thickness 12, drawn on its own from the
// pen it starts with.
const BarCase kWorkedBars[] = {
    {"U300", {500, 310}, {501, 10, 512, 310}, {500, 9}},
    {"L150", {500, 9}, {349, 10, 500, 21}, {349, 9}},
    {"D300", {349, 9}, {349, 10, 360, 310}, {349, 309}},
    {"R163", {349, 309}, {349, 310, 512, 321}, {513, 309}},
    {"D020", {406, 50}, {406, 51, 417, 71}, {406, 70}},
    {"R034", {406, 70}, {406, 71, 440, 82}, {441, 70}},
    {"D011", {441, 70}, {441, 71, 452, 82}, {441, 81}},
    {"U030", {441, 81}, {442, 51, 453, 81}, {441, 50}},
};

TEST(WallPath, EachCommandOfTheWorkedOutlinesDrawsItsBarAndMovesThePen) {
  for (const BarCase& c : kWorkedBars) {
    SCOPED_TRACE(std::string(c.command) + " from " + std::to_string(c.before.X) + ", " +
                 std::to_string(c.before.Y));
    Drawn d;
    Draw(d, 12, c.before, c.command);
    EXPECT_EQ(d.trace, PenTrace{c.after});
    EXPECT_TRUE(CoversExactly(d.gfx, kWall, {c.bar}));
  }
}

struct OutlineCase {
  const char* name;
  Pen start;
  const char* commands;
  PenTrace trace;
  std::vector<Rect> bars;
  int pixels;
};

const OutlineCase kWorkedOutlines[] = {
    {"closed frame",
     {500, 310},
     "U300L150D300R163",
     {{500, 9}, {349, 9}, {349, 309}, {513, 309}},
     {{501, 10, 512, 310}, {349, 10, 500, 21}, {349, 10, 360, 310}, {349, 310, 512, 321}},
     10848},
    {"pocket open at the top",
     {406, 50},
     "D020R034D011U030",
     {{406, 70}, {441, 70}, {441, 81}, {441, 50}},
     {{406, 51, 417, 71}, {406, 71, 440, 82}, {441, 71, 452, 82}, {442, 51, 453, 81}},
     1055},
};

TEST(WallPath, WorkedOutlinesSetExactlyTheirBars) {
  for (const OutlineCase& c : kWorkedOutlines) {
    SCOPED_TRACE(c.name);
    Drawn d;
    Draw(d, 12, c.start, c.commands);
    EXPECT_EQ(d.trace, c.trace);
    EXPECT_EQ(CountColour(d.gfx, kWall), c.pixels);
    EXPECT_TRUE(CoversExactly(d.gfx, kWall, c.bars));
  }
}

TEST(WallPath, FrameCornersCloseAndItsInsideStaysBlack) {
  Drawn d;
  Draw(d, 12, {500, 310}, "U300L150D300R163");
  // The closing R163 ends exactly on the outer edge of the first bar.
  EXPECT_EQ(d.gfx.GetPixel(512, 321), kWall);
  EXPECT_EQ(d.gfx.GetPixel(513, 321), 0);
  for (int y = 22; y <= 309; ++y)
    for (int x = 361; x <= 500; ++x) ASSERT_EQ(d.gfx.GetPixel(x, y), 0) << x << ", " << y;
}

TEST(WallPath, PocketRightArmIsOffsetByOneColumn) {
  Drawn d;
  Draw(d, 12, {406, 50}, "D020R034D011U030");
  // D and U at the same pen column give bars one column apart: the arm's
  // foot is 13 wide and its bottom-right pixel stays unset.
  EXPECT_EQ(d.gfx.GetPixel(441, 82), kWall);
  EXPECT_EQ(d.gfx.GetPixel(453, 81), kWall);
  EXPECT_EQ(d.gfx.GetPixel(453, 82), 0);
  EXPECT_EQ(d.gfx.GetPixel(441, 70), 0);  // inside of the pocket
  EXPECT_EQ(d.gfx.GetPixel(418, 51), 0);
}

// ---- Strings that are not well formed, thin walls, wrap-around ------------

struct EdgeCase {
  const char* name;
  int thickness;
  Pen start;
  std::string commands;
  PenTrace trace;
  std::vector<Rect> pixels;
};

const EdgeCase kEdgeCases[] = {
    {"empty string", 12, {100, 100}, "", {}, {}},
    {"lower-case letter skipped", 3, {100, 100}, "u300", {{100, 100}}, {}},
    {"stray character shifts every later piece",
     3, {100, 100}, "xR010U005", {{100, 100}, {100, 100}, {100, 100}}, {}},
    {"shifted letter reads the next letter as its length",
     3, {100, 100}, "RR010", {{101, 100}, {101, 100}}, {{100, 101, 100, 103}}},
    {"U without a length: a row of n pixels", 3, {100, 100}, "Uabc", {{100, 99}},
     {{101, 100, 103, 100}}},
    {"D without a length: n pixels below, pen stays", 3, {100, 100}, "D???", {{100, 100}},
     {{100, 101, 102, 101}}},
    {"L without a length: a block 2 wide", 3, {100, 100}, "L x1", {{99, 100}},
     {{99, 101, 100, 103}}},
    {"R without a length: a column of n", 3, {100, 100}, "R1 2", {{101, 100}},
     {{100, 101, 100, 103}}},
    {"short last piece reads its two digits", 3, {100, 100}, "R010U05",
     {{111, 100}, {111, 94}}, {{100, 101, 110, 103}, {112, 95, 114, 100}}},
    {"lone last letter has length 0", 3, {100, 100}, "R010D", {{111, 100}, {111, 100}},
     {{100, 101, 110, 103}, {111, 101, 113, 101}}},
    {"negative U draws downwards and moves the pen down", 3, {100, 100}, "U-05",
     {{100, 104}}, {{101, 100, 103, 105}}},
    {"blank and hexadecimal length", 3, {100, 100}, "R $A", {{111, 100}},
     {{100, 101, 110, 103}}},
    {"sign and hexadecimal length", 3, {100, 100}, "D+$F", {{100, 115}},
     {{100, 101, 102, 116}}},
    {"thickness 0 moves the pen only", 0, {500, 310}, "U300L150D300R163",
     {{500, 9}, {349, 9}, {349, 309}, {513, 309}}, {}},
    {"thickness 1 draws line 1 only", 1, {100, 100}, "R010D005", {{111, 100}, {111, 105}},
     {{100, 101, 110, 101}, {111, 101, 111, 106}}},
    {"pen wraps at 16 bits", 1, {32767, 100}, "R000", {{-32768, 100}}, {}},
    // PenX - 256 wraps to 32520, so the lines run from 32520 back to the
    // pen's -32760 and cross the whole screen.
    {"line ends wrap at 16 bits", 3, {-32760, 100}, "L$FF", {{32520, 100}},
     {{0, 101, 639, 103}}},
    {"far off the screen draws nothing", 255, {-30000, 30000}, "U999L999D999R999",
     {{-30000, 29000}, {-31000, 29000}, {-31000, 29999}, {-30000, 29999}}, {}},
};

TEST(WallPath, EdgeCases) {
  for (const EdgeCase& c : kEdgeCases) {
    SCOPED_TRACE(c.name);
    Drawn d;
    Draw(d, c.thickness, c.start, c.commands);
    EXPECT_EQ(d.trace, c.trace);
    EXPECT_TRUE(CoversExactly(d.gfx, kWall, c.pixels));
  }
}

TEST(WallPath, CommandsBeyondCharacter255AreCut) {
  // 63 one-pixel D000 pieces fill 252 characters; of the last "R010" only
  // "R01" fits, a length of 1.
  std::string commands;
  for (int i = 0; i < 63; ++i) commands += "D000";
  commands += "R010";
  Drawn d;
  Draw(d, 1, {100, 100}, commands);
  ASSERT_EQ(d.trace.size(), 64u);
  EXPECT_EQ(d.trace.back(), (Pen{102, 100}));
  EXPECT_TRUE(CoversExactly(d.gfx, kWall, {{100, 101, 101, 101}}));
}

TEST(WallPath, ThicknessIsReadAtEveryCommand) {
  game::GameState s;
  platform::Graphics g;
  g.SetColor(kWall);
  course::SetWallThickness(s, 2);
  course::DrawPath(s, g, 100, 100, "R004");
  course::SetWallThickness(s, 255);
  EXPECT_EQ(s.WallThickness, 255);  // zero-extended, not -1
  course::DrawPath(s, g, 200, 100, "D000");
  EXPECT_TRUE(CoversExactly(g, kWall, {{100, 101, 104, 102}, {200, 101, 454, 101}}));
}

// Any string at any start point with any thickness: only wall pixels appear,
// and every piece of the (cut) string moves the pen once.
TEST(WallPath, ArbitraryStringsAreSafe) {
  std::mt19937 rng(20240611);
  static const char kChars[] = "UDLRUDLRudlr0123456789$+- aFfG\x00\xff";
  const std::string alphabet(kChars, sizeof kChars - 1);
  const int starts[] = {-32768, -1000, -5, 0, 100, 639, 700, 32767};
  const int thicknesses[] = {0, 1, 12, 255};
  for (int round = 0; round < 200; ++round) {
    std::string commands(rng() % 300, ' ');
    for (char& ch : commands) ch = alphabet[rng() % alphabet.size()];
    const Pen start{static_cast<std::int16_t>(starts[rng() % 8]),
                    static_cast<std::int16_t>(starts[rng() % 8])};
    SCOPED_TRACE("round " + std::to_string(round));
    Drawn d;
    Draw(d, thicknesses[rng() % 4], start, commands);
    EXPECT_EQ(d.trace.size(), (std::min<std::size_t>(commands.size(), 255) + 3) / 4);
    EXPECT_EQ(CountColour(d.gfx, 0) + CountColour(d.gfx, kWall),
              platform::kScreenWidth * platform::kScreenHeight);
  }
}

// ---- The length rule --------------------------------------------------------

struct LengthCase {
  const char* text;
  int length;
};

const LengthCase kLengths[] = {
    {"300", 300}, {"000", 0},   {"999", 999}, {"05", 5},    {"9", 9},
    {" 12", 12},  {"  7", 7},   {"+12", 12},  {"-05", -5},  {"-99", -99},
    {" -1", -1},  {"$FF", 255}, {"$ff", 255}, {"$1A", 26},  {"-$F", -15},
    {"+$a", 10},  {" $F", 15},  // accepted forms above, failures (0) below
    {"", 0},      {"   ", 0},   {"$", 0},     {"-", 0},     {"+$", 0},
    {"12 ", 0},   {"1 2", 0},   {"- 1", 0},   {"abc", 0},   {"$G1", 0},
    {"--1", 0},   {"+-1", 0},   {"0x1", 0},   {"1.5", 0},   {"$-1", 0},
};

TEST(WallPath, LengthRule) {
  for (const LengthCase& c : kLengths) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(course::ReadLength(c.text), c.length);
  }
}

TEST(WallPath, LongLengthsStayWithin16Bits) {
  EXPECT_EQ(course::ReadLength("32767"), 32767);
  EXPECT_EQ(course::ReadLength("-32768"), -32768);
  EXPECT_EQ(course::ReadLength("32768"), 0);
  EXPECT_EQ(course::ReadLength("$FFFF"), -1);
  EXPECT_EQ(course::ReadLength("$10000"), 0);
  EXPECT_EQ(course::ReadLength(std::string(400, '9')), 0);
}

}  // namespace
