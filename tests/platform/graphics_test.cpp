// The drawing layer as the game leans on it: clipping, inclusive lines, the
// ring and cup shapes, fills that stay inside their walls, XOR sprites, text
// cells and the EGA colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/support/screen.h"

namespace {

using platform::FillPattern;
using platform::Graphics;
using platform::Image;
using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::PutMode;
using testing_support::ColourText;
using testing_support::CountColour;
using testing_support::RegionText;
using testing_support::Rows;

// Pixel bounds with all four sides inclusive, so a single pixel at (3, 2) gives (3,2)-(3,2) and a
// width is right - left + 1.
struct Box {
  // The starting box is inside out, so the first pixel found replaces all four sides through min
  // and max. A screen with nothing drawn therefore yields exactly Box{}, which the clipping cases
  // use as their expected value for an invisible line.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  bool operator==(const Box&) const = default;
};
// GoogleTest picks this up by argument-dependent lookup to print both boxes when a comparison
// fails, so it has to stay in the same namespace as Box.
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// Bounding box of the pixels that differ from `blank`.
Box Extent(const Graphics& g, int blank = 0) {
  Box b;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (g.GetPixel(x, y) != blank) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// Paints with lines rather than a flood fill, so the fill style is left alone. The current colour
// stays at `colour` afterwards; a test that draws lines, outlines or text next has to set its own.
void FillScreen(Graphics& g, int colour) {
  g.SetColor(colour);
  for (int y = 0; y < kScreenHeight; ++y) g.Line(0, y, kScreenWidth - 1, y);
}

// ---------------------------------------------------------------- lines

TEST(Line, IncludesBothEndPointsInEveryDirection) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    std::string picture;  // of the 8x4 block at the origin
  };
  // Each picture is the ideal line rounded to the nearest pixel. For "shallow", y is x / 3, so x =
  // 1 gives 0.33 and stays on row 0 while x = 2 gives 0.67 and moves to row 1. "Half step" is the
  // tie: at x = 1 the height is exactly 0.5 and row 1 is expected from both ends, so the rounding
  // may not depend on which end is named first.
  const Case cases[] = {
      {"horizontal", 1, 1, 5, 1, Rows({"........", ".#####..", "........", "........"})},
      {"horizontal reversed", 5, 1, 1, 1, Rows({"........", ".#####..", "........", "........"})},
      {"vertical", 2, 0, 2, 3, Rows({"..#.....", "..#.....", "..#.....", "..#....."})},
      {"single point", 3, 2, 3, 2, Rows({"........", "........", "...#....", "........"})},
      {"diagonal", 0, 0, 3, 3, Rows({"#.......", ".#......", "..#.....", "...#...."})},
      {"shallow", 0, 0, 6, 2, Rows({"##......", "..###...", ".....##.", "........"})},
      {"steep", 0, 0, 1, 3, Rows({"#.......", "#.......", ".#......", ".#......"})},
      {"half step", 0, 0, 2, 1, Rows({"#.......", ".##.....", "........", "........"})},
      // Named from the other end, a line keeps its pixels.
      {"half step reversed", 2, 1, 0, 0, Rows({"#.......", ".##.....", "........", "........"})},
      {"shallow reversed", 6, 2, 0, 0, Rows({"##......", "..###...", ".....##.", "........"})},
      {"steep reversed", 1, 3, 0, 0, Rows({"#.......", "#.......", ".#......", ".#......"})},
      {"rising", 0, 3, 7, 0, Rows({"......##", "....##..", "..##....", "##......"})},
      {"rising reversed", 7, 0, 0, 3, Rows({"......##", "....##..", "..##....", "##......"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen for each case, because pixels left by an earlier line would show up in the
    // picture. The line is drawn in the default colour on black.
    Graphics g;
    g.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(RegionText(g, 0, 0, 8, 4), c.picture);
  }
}

TEST(Line, ClipsToTheScreenWhateverTheCoordinates) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    int pixels;
    Box extent;
  };
  // Counts follow from the visible part: x from 1 to 639 is 639 pixels, rows 340 to 349 are 10,
  // and a 45-degree diagonal through the origin ends at the last row, giving 350. From INT_MIN to
  // INT_MAX the difference is 4294967295, which does not fit in a 32-bit int, so the clipping
  // arithmetic has to be wider than its arguments.
  const Case cases[] = {
      {"left part off", -10, 5, 10, 5, 11, {0, 5, 10, 5}},
      {"right part off (x 640)", 1, 7, 640, 7, 639, {1, 7, 639, 7}},
      {"below the screen", 0, 350, 639, 350, 0, Box{}},
      {"column partly below", 3, 340, 3, 377, 10, {3, 340, 3, 349}},
      {"whole row from far away", INT_MIN, 100, INT_MAX, 100, 640, {0, 100, 639, 100}},
      {"diagonal from far away", -1000000000, -1000000000, 1000000000, 1000000000, 350,
       {0, 0, 349, 349}},
      {"extreme diagonal", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 350, {0, 0, 349, 349}},
      {"passing beside the screen", -100, 400, 700, 360, 0, Box{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Graphics g;
    g.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(CountColour(g, 15), c.pixels);
    EXPECT_EQ(Extent(g), c.extent);
  }
}

// A clipped line keeps the pixels it would have had on a larger screen:
// drawn shifted fully onto the screen and shifted back, it matches.
TEST(Line, ClippedLineKeepsItsPixels) {
  struct Case {
    int x1, y1, x2, y2, dx, dy;
  };
  // The shifts are chosen so that the moved line lies wholly on the screen: (-50,-20)-(100,43)
  // moved by (100, 50) becomes (50,30)-(200,93). A clipper that cuts the line at the edge and
  // restarts the rounding from the cut would put some pixels a row or column off and fail here.
  const Case cases[] = {{-50, -20, 100, 43, 100, 50},  {-7, 30, 60, -33, 10, 40},
                        {600, 300, 700, 377, -100, -40}, {-3, -90, 20, 100, 5, 120},
                        {620, -13, 500, 170, -30, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    Graphics clipped, whole;
    clipped.Line(c.x1, c.y1, c.x2, c.y2);
    whole.Line(c.x1 + c.dx, c.y1 + c.dy, c.x2 + c.dx, c.y2 + c.dy);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const int sx = x + c.dx, sy = y + c.dy;
        // Where the shifted position falls off the second screen there is nothing to compare with;
        // GetPixel would answer 0 there whatever was drawn.
        if (sx < 0 || sx >= kScreenWidth || sy < 0 || sy >= kScreenHeight) continue;
        ASSERT_EQ(clipped.GetPixel(x, y), whole.GetPixel(sx, sy)) << "at (" << x << ", " << y << ")";
      }
    // Two blank screens would match as well, so the clipped line must have left something visible.
    EXPECT_GT(CountColour(clipped, 15), 0);
  }
}

TEST(Rectangle, IsItsFourOutlineLines) {
  Graphics g;
  g.SetColor(13);
  g.Rectangle(1, 1, 6, 4);
  EXPECT_EQ(RegionText(g, 0, 0, 8, 6), Rows({"........", ".######.", ".#....#.", ".#....#.", ".######.",
                                          "........"}));
  Graphics clipped;
  clipped.Rectangle(-5, -5, 3, 2);  // only the right and bottom sides are on the screen
  EXPECT_EQ(RegionText(clipped, 0, 0, 5, 4), Rows({"...#.", "...#.", "####.", "....."}));
  Graphics gauge;  // the spin gauge frame: 101 x 16 outline
  gauge.Rectangle(50, 285, 150, 300);
  // Columns 50 to 150 are 101 pixels for the top and the bottom. Rows 285 to 300 are 16, and
  // without the two corner rows each side adds 14, so a corner is counted once: 230 in all.
  EXPECT_EQ(CountColour(gauge, 15), 2 * 101 + 2 * 14);
}

// ---------------------------------------------------------------- pixels

TEST(Pixels, OffScreenPointsAreIgnoredAndReadAsBlack) {
  Graphics g;
  FillScreen(g, 7);
  // Pixels are stored row after row, so a check on the combined index alone is not enough: (640,
  // 0) would land on (0, 1) and (-1, 1) on (639, 0). The count of colour 7 after the loop catches
  // such a wrapped write.
  const std::pair<int, int> points[] = {{-1, 0},      {640, 0},      {0, 350},      {0, -1},
                                        {640, 349},   {-1, 1},       {INT_MIN, 0},  {0, INT_MAX},
                                        {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
  for (auto [x, y] : points) {
    SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
    g.PutPixel(x, y, 3);
    // The screen is filled with 7 and the write used 3, so a 0 can come neither from a
    // neighbouring pixel nor from the write.
    EXPECT_EQ(g.GetPixel(x, y), 0);
  }
  EXPECT_EQ(CountColour(g, 7), kScreenWidth * kScreenHeight);
  g.PutPixel(639, 349, 12);
  EXPECT_EQ(g.GetPixel(639, 349), 12);
}

// ---------------------------------------------------------------- circle

// The ring sprite: Circle(50, 50, 5) in white.
TEST(Circle, RingIsElevenWideAndFlattenedByTheAspect) {
  Graphics g;
  g.Circle(50, 50, 5);
  // The vertical radius is cut down to a whole number: with a ratio of 7750, 5 * 7750 / 10000 is
  // 3.875 and becomes 3, so the ring covers rows 47 to 53.
  const int ry = 5 * platform::kAspectRatio / 10000;
  EXPECT_EQ(Extent(g), (Box{45, 50 - ry, 55, 50 + ry}));
  EXPECT_LT(2 * ry + 1, 11) << "the screen's pixels are tall, so the ring is wider than tall";
  // The exact picture holds for this ratio alone; with another value the extent checks above still
  // apply.
  if (platform::kAspectRatio == 7750) {
    EXPECT_EQ(RegionText(g, 45, 47, 11, 7), Rows({"...#####...",
                                               ".##.....##.",
                                               "#.........#",
                                               "#.........#",
                                               "#.........#",
                                               ".##.....##.",
                                               "...#####..."}));
  }
}

// Filling the ring makes the ball; the fill must not leak through the outline.
TEST(Circle, OutlineHoldsAFloodFill) {
  // Starts at 2 because radius 1 has a vertical radius of 0 and so no inside to fill; at 2 the
  // vertical radius is 15500 / 10000 = 1.
  for (int r = 2; r <= 60; ++r) {
    SCOPED_TRACE(testing::Message() << "radius " << r);
    Graphics g;
    g.Circle(320, 175, r);
    const Box ring = Extent(g);
    const int outline = CountColour(g, 15);
    g.SetFillStyle(FillPattern::Solid, 15);
    // The fill has the colour of its own border, so a leak cannot be told by colour. It shows as a
    // larger extent, since the fill would run out to the screen's edges; a larger count then
    // proves that the inside was painted.
    g.FloodFill(320, 175, 15);
    EXPECT_EQ(Extent(g), ring);
    EXPECT_GT(CountColour(g, 15), outline);
    // Symmetric about both axes through the centre.
    for (int dy = 0; dy <= r; ++dy)
      for (int dx = 0; dx <= r; ++dx) {
        // Mirrored pixels are compared by colour after the fill, so outline and interior are both
        // covered. At radius 60 the offsets reach x 260 to 380 and y 115 to 235, well inside the
        // screen.
        const int c = g.GetPixel(320 + dx, 175 + dy);
        ASSERT_EQ(c, g.GetPixel(320 - dx, 175 + dy)) << dx << "," << dy;
        ASSERT_EQ(c, g.GetPixel(320 + dx, 175 - dy)) << dx << "," << dy;
      }
  }
}

TEST(Circle, TinyAndHugeRadiiAreSafe) {
  Graphics g;
  g.Circle(10, 10, 0);
  EXPECT_EQ(RegionText(g, 9, 9, 3, 3), Rows({"...", ".#.", "..."}));
  Graphics flat;  // vertical radius 1 * aspect / 10000 = 0: a three-pixel bar
  flat.Circle(10, 10, 1);
  EXPECT_EQ(RegionText(flat, 8, 9, 5, 3), Rows({".....", ".###.", "....."}));
  Graphics huge;
  // The radius times the aspect ratio exceeds 32 bits by far. The ring itself passes wholly
  // outside the screen, so not even one pixel may appear.
  huge.Circle(320, 175, INT_MAX);
  huge.Circle(INT_MIN, INT_MAX, 1000);
  EXPECT_EQ(CountColour(huge, 15), 0);
}

// ---------------------------------------------------------------- fill ellipse

// The cup: a white disc of radius 8 with a black outline, then a black disc
// of radius 6, drawn over green; 17 x 17 pixels.
TEST(FillEllipse, CupIsSeventeenPixelsSquare) {
  Graphics g;
  FillScreen(g, 2);
  // The outline takes the drawing colour and the interior the fill colour. The black disc has to
  // come second: it covers the middle of the white one and leaves a thin white ring inside the
  // black outline.
  g.SetColor(0);
  g.SetFillStyle(FillPattern::Solid, 15);
  g.FillEllipse(100, 63, 8, 8);
  g.SetFillStyle(FillPattern::Solid, 0);
  g.FillEllipse(100, 63, 6, 6);
  // Measured against green instead of black, because the cup's black outline is part of its
  // extent. Both radii are 8 and no aspect ratio is applied, so columns 92 to 108 and rows 55 to
  // 71 are 17 each.
  EXPECT_EQ(Extent(g, 2), (Box{92, 55, 108, 71}));
  EXPECT_EQ(ColourText(g, 91, 54, 19, 19), Rows({"2222222222222222222",
                                                    "2222222.....2222222",
                                                    "22222..FFFFF..22222",
                                                    "222..FF.....FF..222",
                                                    "222.F.........F.222",
                                                    "22.F...........F.22",
                                                    "22.F...........F.22",
                                                    "2.F.............F.2",
                                                    "2.F.............F.2",
                                                    "2.F.............F.2",
                                                    "2.F.............F.2",
                                                    "2.F.............F.2",
                                                    "22.F...........F.22",
                                                    "22.F...........F.22",
                                                    "222.F.........F.222",
                                                    "222..FF.....FF..222",
                                                    "22222..FFFFF..22222",
                                                    "2222222.....2222222",
                                                    "2222222222222222222"}));
}

// The interior in the fill colour meets the outline without a gap and never
// shows outside it; the outline is the one Circle draws for the same radii.
TEST(FillEllipse, InteriorExactlyFillsTheOutline) {
  // Zero radii collapse the figure to a point or a straight bar, and the lopsided pairs give long
  // flat or steep stretches of outline, where a gap between the spans and the outline is most
  // likely.
  const std::pair<int, int> radii[] = {{0, 0}, {0, 5}, {5, 0}, {1, 1},  {2, 1},  {8, 8},
                                       {6, 6}, {10, 10}, {20, 7}, {3, 30}, {45, 2}, {100, 77}};
  for (auto [rx, ry] : radii) {
    SCOPED_TRACE(testing::Message() << "radii " << rx << ", " << ry);
    Graphics g;
    g.SetColor(12);
    g.SetFillStyle(FillPattern::Solid, 9);
    g.FillEllipse(320, 175, rx, ry);
    EXPECT_EQ(Extent(g), (Box{320 - rx, 175 - ry, 320 + rx, 175 + ry}));
    // The outermost rows and columns are skipped so that the four neighbours stay on the screen;
    // off it GetPixel reads 0 and would look like a gap.
    for (int y = 1; y < kScreenHeight - 1; ++y)
      for (int x = 1; x < kScreenWidth - 1; ++x) {
        if (g.GetPixel(x, y) != 9) continue;
        for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
          ASSERT_NE(g.GetPixel(nx, ny), 0) << "interior pixel (" << x << ", " << y << ") touches the outside";
      }
    // Flooding the outside from a corner reaches everything but the figure
    // and leaks nowhere into it.
    const int interior = CountColour(g, 9);
    g.SetFillStyle(FillPattern::Solid, 4);
    // The flood stops at the outline's colour 12. Black left anywhere afterwards would be a pocket
    // shut in between fill and outline, and a lower count of colour 9 would mean that the flood
    // got through the outline.
    g.FloodFill(0, 0, 12);
    EXPECT_EQ(CountColour(g, 0), 0);
    EXPECT_EQ(CountColour(g, 9), interior);
  }
}

TEST(FillEllipse, OutlineMatchesCircle) {
  for (int r : {3, 5, 8, 13, 40}) {
    SCOPED_TRACE(testing::Message() << "radius " << r);
    Graphics circle, ellipse;
    circle.Circle(200, 100, r);
    // An empty fill paints the interior black like the untouched screen, so the two pixel arrays
    // differ only if the outlines do.
    ellipse.SetFillStyle(FillPattern::Empty, 0);
    ellipse.FillEllipse(200, 100, r, r * platform::kAspectRatio / 10000);
    EXPECT_TRUE(std::ranges::equal(circle.Pixels(), ellipse.Pixels()));
  }
}

// The erase after the sprites: a black disc of radius 10 around (45, 45)
// leaves a few pixels of the ring near (55, 50).
TEST(FillEllipse, SpriteEraseLeavesARemnantBesideTheRing) {
  Graphics g;
  g.Circle(50, 50, 5);
  g.SetFillStyle(FillPattern::Solid, 15);
  g.FloodFill(50, 50, 15);
  g.SetColor(0);
  g.SetFillStyle(FillPattern::Solid, 0);
  // The disc reaches x = 55 only on its centre row 45. The ring's rightmost pixel (55, 50) is 10
  // across and 5 down from the disc's centre, a squared distance of 125 against 100, so it
  // survives.
  g.FillEllipse(45, 45, 10, 10);
  const int left = CountColour(g, 15);
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 12);
  EXPECT_EQ(g.GetPixel(55, 50), 15);
  const Box b = Extent(g);
  EXPECT_GE(b.left, 50);
  EXPECT_GE(b.top, 45);
}

TEST(FillEllipse, HugeAndOffScreenFiguresAreClipped) {
  Graphics g;
  g.SetFillStyle(FillPattern::Solid, 5);
  // The screen lies deep inside the figure, so it becomes all fill colour and the outline never
  // shows. Squares of such radii need more than 32 bits.
  g.FillEllipse(320, 175, 1 << 30, INT_MAX);
  EXPECT_EQ(CountColour(g, 5), kScreenWidth * kScreenHeight);
  Graphics off;
  off.FillEllipse(-50, 100, 20, 20);
  // INT_MIN + INT_MAX is -1, so the figure ends one pixel short of column 0 and row 0; an overflow
  // or an off-by-one would bring it onto the screen.
  off.FillEllipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(CountColour(off, 0), kScreenWidth * kScreenHeight);
}

// ---------------------------------------------------------------- fills

// The fairway: InterleaveFill in green is 11001100 / 00110011 aligned to the
// screen, and never shows three black pixels side by side.
TEST(FillPattern, InterleaveNeverHasThreeBlackInARow) {
  Graphics g;
  g.SetFillStyle(FillPattern::Interleave, 2);
  // No pixel has colour 12, so the flood has no border but the screen's edges and covers
  // everything.
  g.FloodFill(0, 0, 12);
  EXPECT_EQ(RegionText(g, 0, 0, 8, 2), Rows({"##..##..", "..##..##"}));
  EXPECT_EQ(CountColour(g, 2), kScreenWidth * kScreenHeight / 2);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x + 2 < kScreenWidth; ++x)
      ASSERT_FALSE(g.GetPixel(x, y) == 0 && g.GetPixel(x + 1, y) == 0 && g.GetPixel(x + 2, y) == 0)
          << "three black pixels from (" << x << ", " << y << ")";
}

TEST(FillPattern, SameScreenAlignmentForEveryFigure) {
  Graphics flood, ellipse;
  flood.SetFillStyle(FillPattern::Interleave, 2);
  flood.FloodFill(0, 0, 12);
  ellipse.SetFillStyle(FillPattern::Interleave, 2);
  ellipse.SetColor(7);
  // The figure starts at column 71 and row 37, neither a multiple of the pattern's 4 by 2 period.
  // A pattern counted from the figure's own corner would be shifted against the flooded screen and
  // fail.
  ellipse.FillEllipse(101, 57, 30, 20);
  int lit = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (ellipse.GetPixel(x, y) == 2) {
        ++lit;
        ASSERT_EQ(flood.GetPixel(x, y), 2) << "at (" << x << ", " << y << ")";
      }
  // Keeps the comparison from passing on an empty figure. The ellipse covers about 3.14 * 30 * 20
  // = 1885 pixels, and half of them, some 940, should be lit.
  EXPECT_GT(lit, 700);
}

TEST(FillPattern, EmptyFillClearsToBlack) {
  Graphics g;
  FillScreen(g, 7);
  g.SetColor(12);
  g.Rectangle(10, 10, 20, 20);
  // The colour given with the empty pattern has no effect: the 9 x 9 inside turns black, not 9.
  // The screen was filled with 7 first, so black can come from nowhere but this fill.
  g.SetFillStyle(FillPattern::Empty, 9);
  g.FloodFill(15, 15, 12);
  EXPECT_EQ(CountColour(g, 0), 9 * 9);
  EXPECT_EQ(g.GetPixel(11, 11), 0);
  EXPECT_EQ(g.GetPixel(10, 10), 12);
}

TEST(FloodFill, StaysInsideItsWalls) {
  Graphics g;
  g.SetColor(12);
  g.Rectangle(10, 10, 50, 30);
  g.SetFillStyle(FillPattern::Interleave, 2);
  g.FloodFill(20, 20, 12);
  EXPECT_EQ(Extent(g), (Box{10, 10, 50, 30}));
  EXPECT_EQ(CountColour(g, 12), 2 * 41 + 2 * 19);
  // Inside every pixel follows the pattern; the pattern's black is fairway too.
  for (int y = 11; y < 30; ++y)
    for (int x = 11; x < 50; ++x)
      ASSERT_EQ(g.GetPixel(x, y), ((y % 2 == 0) == (x % 4 < 2)) ? 2 : 0) << x << "," << y;
}

// A serpentine channel: every bend must be found by the scanline seeds.
TEST(FloodFill, FollowsAWindingChannel) {
  Graphics g;
  g.SetColor(12);
  g.Rectangle(0, 0, 100, 100);
  // Walls at 10, 30, 50, 70 and 90 hang from the top and leave rows 91 to 99 open; those at 20,
  // 40, 60 and 80 stand on the bottom and leave rows 1 to 9 open. The only way from the seed to
  // the far side is up and down through all ten lanes.
  for (int x = 10; x <= 90; x += 10) {
    if (x % 20 == 10)
      g.Line(x, 0, x, 90);
    else
      g.Line(x, 10, x, 100);
  }
  g.SetFillStyle(FillPattern::Solid, 3);
  g.FloodFill(5, 50, 12);
  // The inside is 99 x 99 and each of the nine walls takes 90 of its pixels, whichever end it is
  // attached to: 9801 - 810 = 8991.
  EXPECT_EQ(CountColour(g, 3), 99 * 99 - 9 * 90);
  EXPECT_EQ(Extent(g), (Box{0, 0, 100, 100}));
}

// The region is four-connected: a diagonal wall holds.
TEST(FloodFill, DiagonalWallHolds) {
  Graphics g;
  g.SetColor(12);
  g.Line(0, 0, 349, 349);
  g.SetFillStyle(FillPattern::Solid, 3);
  g.FloodFill(0, 349, 12);
  // Below the diagonal, row y holds the y pixels from column 0 to y - 1, and the rows 1 to 349 add
  // up to 61075. A fill that stepped diagonally would slip from (0, 1) to (1, 0) and flood the
  // other side too.
  EXPECT_EQ(CountColour(g, 3), 349 * 350 / 2);
  EXPECT_EQ(g.GetPixel(1, 0), 0);
}

TEST(FloodFill, SeedOffScreenOrOnTheBorderDoesNothing) {
  // The last seed, (15, 10), lies on the rectangle's top side; the others are off the screen.
  const std::pair<int, int> seeds[] = {{-1, 5}, {640, 5}, {5, 350}, {5, -1}, {INT_MIN, INT_MAX}, {15, 10}};
  for (auto [x, y] : seeds) {
    SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
    Graphics g;
    g.SetColor(12);
    g.Rectangle(10, 10, 20, 20);
    g.FloodFill(x, y, 12);
    // The fill style was never set, so a fill that did start would paint in the default white.
    EXPECT_EQ(CountColour(g, 15), 0);
  }
}

TEST(FloodFill, FillInTheBorderColourStillEnds) {
  Graphics g;  // the ball: a white fill bounded by white
  g.SetColor(15);
  g.Rectangle(100, 100, 120, 110);
  // The pattern's black bits look the same before and after painting, and its lit bits look like
  // the border. A fill that judges by pixel colour alone whether a place is done could visit the
  // black ones again and again.
  g.SetFillStyle(FillPattern::Interleave, 15);
  g.FloodFill(110, 105, 15);
  EXPECT_EQ(Extent(g), (Box{100, 100, 120, 110}));
  // The outline is 2 * 21 + 2 * 9 = 60. Inside, the five odd rows light 10 of their 19 pixels and
  // the four even rows 9, which makes 50 + 36 = 86.
  EXPECT_EQ(CountColour(g, 15), 60 + 86);  // the outline, and the lit pattern bits of the 19 x 9 inside
}

// ---------------------------------------------------------------- images

Image Sprite() {
  // The black pixel is in the middle of the top row, so it never affects the extent, and any
  // visible part of the sprite that includes the top row has one lit pixel fewer than its area.
  Image s{11, 11, std::vector<std::uint8_t>(121, 15)};
  s.pixels[5] = 0;  // a black pixel changes nothing under exclusive-or
  return s;
}

TEST(Images, SizeAndCaptureOfTheSpriteBlock) {
  Graphics g;
  // The size is a 6-byte header plus, for each row, the width rounded up to whole bytes in four
  // bit planes: 11 pixels take 2 bytes, so 6 + 2 * 4 * 11 = 94. The full screen would need 6 + 80
  // * 4 * 350 = 112006 and gives the 16-bit maximum instead.
  EXPECT_EQ(g.ImageSize(45, 45, 55, 55), 6u + 2 * 4 * 11);
  EXPECT_EQ(g.ImageSize(0, 0, 7, 0), 6u + 1 * 4 * 1);
  EXPECT_EQ(g.ImageSize(0, 0, 639, 349), 0xFFFFu);  // beyond one 64 KB segment
  g.PutPixel(45, 45, 3);
  g.PutPixel(55, 55, 4);
  // One pixel left of the block: a capture that starts a column early would show 5 instead of 3 at
  // the front. It must also still be on the screen after the capture.
  g.PutPixel(44, 45, 5);
  const Image img = g.GetImage(45, 45, 55, 55);
  ASSERT_EQ(img.width, 11);
  ASSERT_EQ(img.height, 11);
  EXPECT_EQ(img.pixels.front(), 3);
  EXPECT_EQ(img.pixels.back(), 4);
  EXPECT_EQ(CountColour(g, 5), 1);
}

TEST(Images, CaptureOffTheScreenReadsBlack) {
  Graphics g;
  FillScreen(g, 7);
  // The block covers columns -2 to 2 and rows 347 to 351, so its first two columns and last two
  // rows are off the screen and just the 3 x 3 corner reads 7.
  const Image img = g.GetImage(-2, 347, 2, 351);
  ASSERT_EQ(img.pixels.size(), 25u);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col)
      EXPECT_EQ(img.pixels[row * 5 + col], (col >= 2 && row <= 2) ? 7 : 0) << row << "," << col;
}

TEST(Images, XorClippingRules) {
  struct Case {
    const char* name;
    int x, y;
    int rowsShown;
  };
  // The edges are not treated alike: an image that crosses the left, top or right edge is dropped
  // whole, while one that crosses the bottom loses its lower rows. At x = 629 the last column is
  // 639 and fits, at 630 it is 640 and nothing is drawn; at y = 345 the five rows up to 349
  // remain.
  const Case cases[] = {
      {"on the screen", 100, 100, 11},
      {"at the top-left corner", 0, 0, 11},
      {"left edge off the screen", -1, 100, 0},
      {"top edge off the screen", 100, -1, 0},
      {"right edge at x 639", 629, 100, 11},
      {"right edge at x 640", 630, 100, 0},
      {"far right", INT_MAX, 0, 0},
      {"bottom rows below the screen", 100, 345, 5},
      {"only the top row on the screen", 100, 349, 1},
      {"below the screen", 100, 350, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Graphics g;
    g.PutImage(c.x, c.y, Sprite(), PutMode::Xor);
    // The top row is part of whatever is shown, and with it the sprite's one black pixel, hence
    // the minus one.
    EXPECT_EQ(CountColour(g, 15), c.rowsShown == 0 ? 0 : c.rowsShown * 11 - 1);
    if (c.rowsShown) {
      EXPECT_EQ(Extent(g), (Box{c.x, c.y, c.x + 10, c.y + c.rowsShown - 1}));
    }
  }
}

TEST(Images, XorTwiceRestoresTheScreen) {
  Graphics g;
  g.SetFillStyle(FillPattern::Interleave, 2);
  g.FloodFill(0, 0, 12);
  g.SetColor(12);
  g.Rectangle(300, 100, 340, 345);
  const std::vector<std::uint8_t> before(g.Pixels().begin(), g.Pixels().end());
  const Image ball = Sprite();
  // The places cover the inside of the red frame, the screen's first and last fitting corners, a
  // sprite with its last five rows cut off, and one across a corner of the frame. A row clipped on
  // the first put must be clipped the same way on the second, or the screen would not come back.
  for (auto [x, y] : {std::pair{310, 120}, {0, 0}, {629, 339}, {200, 344}, {295, 98}}) {
    SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
    g.PutImage(x, y, ball, PutMode::Xor);
    EXPECT_FALSE(std::ranges::equal(g.Pixels(), before));
    // The sprite's centre is 15, so a green pixel becomes 2 ^ 15 = 13 and a black one 15. At (200,
    // 344) this point is on row 349, the last one visible.
    EXPECT_EQ(g.GetPixel(x + 5, y + 5), before[(y + 5) * kScreenWidth + x + 5] ^ 15);
    g.PutImage(x, y, ball, PutMode::Xor);
    EXPECT_TRUE(std::ranges::equal(g.Pixels(), before));
  }
}

TEST(Images, CopyPutAndMalformedImages) {
  Graphics g;
  FillScreen(g, 7);
  g.PutImage(10, 10, Sprite(), PutMode::Copy);
  // This is the sprite's black pixel: a copy overwrites the background with it, where exclusive-or
  // would have left the 7.
  EXPECT_EQ(g.GetPixel(15, 10), 0);
  EXPECT_EQ(g.GetPixel(20, 20), 15);
  Graphics h;
  // Five pixels for a claimed 11 x 11, and then a negative width: both must be turned away before
  // any pixel is read, leaving the screen black.
  h.PutImage(10, 10, Image{11, 11, std::vector<std::uint8_t>(5, 15)}, PutMode::Xor);
  h.PutImage(10, 10, Image{-3, 4, {}}, PutMode::Xor);
  EXPECT_EQ(CountColour(h, 0), kScreenWidth * kScreenHeight);
}

// ---------------------------------------------------------------- text

TEST(Text, CellsAreEightTimesTheSizeAndOnlyGlyphPixelsChange) {
  struct Case {
    int size;
    int cell;
  };
  // Size 0 gives the same 8-pixel cell as size 1; above that the cell is 8 times the size.
  for (auto c : {Case{0, 8}, Case{1, 8}, Case{2, 16}, Case{5, 40}}) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    Graphics g;
    FillScreen(g, 6);
    g.SetColor(13);
    g.SetTextStyle(0, 0, c.size);
    g.OutTextXY(30, 40, "\xDB\xDB");  // two full blocks
    EXPECT_EQ(Extent(g, 6), (Box{30, 40, 30 + 2 * c.cell - 1, 40 + c.cell - 1}));
    EXPECT_EQ(CountColour(g, 13), 2 * c.cell * c.cell);
    Graphics dot;  // the bullet's 2 x 2 pixels, magnified
    dot.SetTextStyle(0, 0, c.size);
    dot.OutTextXY(30, 40, "\xF9");
    const int n = c.cell / 8;
    // The bullet occupies columns and rows 3 and 4 of its cell. At size 2 that is 30 + 6 = 36 to
    // 30 + 10 - 1 = 39 across, so the position inside the cell is magnified along with the dot.
    EXPECT_EQ(Extent(dot), (Box{30 + 3 * n, 40 + 3 * n, 30 + 5 * n - 1, 40 + 5 * n - 1}));
    EXPECT_EQ(CountColour(dot, 15), 4 * n * n);
  }
}

TEST(Text, GlyphPictureAtSizesOneAndTwo) {
  Graphics g;
  g.OutTextXY(1, 1, "1");
  EXPECT_EQ(RegionText(g, 0, 0, 10, 10), Rows({"..........",
                                            "...##.....",
                                            "..###.....",
                                            "...##.....",
                                            "...##.....",
                                            "...##.....",
                                            "...##.....",
                                            ".######...",
                                            "..........",
                                            ".........."}));
  Graphics big;
  FillScreen(big, 1);
  big.SetColor(0);
  big.SetTextStyle(0, 0, 2);
  big.OutTextXY(0, 0, "\x18");  // the up arrow of the spin label
  // Colour 1 counts as blank here, so the black arrow shows as marks. Eight rows are the upper
  // half of the 16-pixel cell, that is four glyph rows drawn twice.
  EXPECT_EQ(RegionText(big, 0, 0, 16, 8, 1), Rows({"......####......",
                                                "......####......",
                                                "....########....",
                                                "....########....",
                                                "..############..",
                                                "..############..",
                                                "......####......",
                                                "......####......"}));
}

TEST(Text, ClipsPerPixelAtTheEdges) {
  Graphics g;
  // Only the first block's top-left 4 x 4 pixels are on the screen; the second block would start
  // at column 644.
  g.OutTextXY(636, 346, "\xDB\xDB");
  EXPECT_EQ(Extent(g), (Box{636, 346, 639, 349}));
  EXPECT_EQ(CountColour(g, 15), 16);
  Graphics left;
  left.SetTextStyle(0, 0, 5);
  // The cell is 40 pixels wide and high, so from (-36, -38) four columns and two rows reach the
  // screen. Clipping by whole characters, or by whole magnified pixels, would get this wrong.
  left.OutTextXY(-36, -38, "\xDB");
  EXPECT_EQ(Extent(left), (Box{0, 0, 3, 1}));
  Graphics far;
  // Moving on 8 pixels per character runs past INT_MAX within the string. On the next line the
  // start is so far left that 1000 characters, 8000 pixels, never come near column 0.
  far.OutTextXY(INT_MAX - 3, INT_MIN, "abc");
  far.OutTextXY(INT_MIN, 0, std::string(1000, '\xDB'));
  EXPECT_EQ(CountColour(far, 15), 0);
}

// ---------------------------------------------------------------- palette and state

TEST(Palette, EgaColourValuesToRgb) {
  struct Case {
    int value;
    std::uint32_t rgb;
  };
  // Bits 0 to 2 add 0xAA to blue, green and red, bits 3 to 5 add 0x55 in the same order, and
  // higher bits are ignored. So 20 = 16 + 4 is red 0xAA with green 0x55, and 75 = 64 + 8 + 2 + 1
  // is blue 0xFF with green 0xAA.
  const Case cases[] = {{0, 0x000000},  {1, 0x0000AA},  {2, 0x00AA00},  {4, 0xAA0000},
                        {7, 0xAAAAAA},  {20, 0xAA5500}, {56, 0x555555}, {57, 0x5555FF},
                        {62, 0xFFFF55}, {63, 0xFFFFFF}, {23, 0xAAFFAA}, {64 + 20, 0xAA5500},
                        {75, 0x00AAFF}, {100, 0xFF0000}};
  for (auto c : cases) EXPECT_EQ(platform::EgaToRgb(c.value), c.rgb) << "value " << c.value;
}

TEST(Palette, FrameShowsTheStandardColoursAndFollowsChanges) {
  const std::uint32_t standard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  Graphics g;
  for (int i = 0; i < 16; ++i) g.PutPixel(i, 0, i);
  std::vector<std::uint32_t> rgb(kScreenWidth * kScreenHeight);
  g.ToRgb(rgb);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(rgb[i], standard[i]) << "colour " << i;

  const auto gen = g.Generation();
  g.SetPalette(14, 75);  // kept as given, shown by its low six bits
  EXPECT_EQ(g.GetPaletteEntry(14), 75);
  EXPECT_GT(g.Generation(), gen);
  g.ToRgb(rgb);
  EXPECT_EQ(rgb[14], 0x00AAFFu);
  EXPECT_EQ(rgb[15], 0xFFFFFFu);
  // Indexes outside 0 to 15 are ignored; the full palette below shows that neither call touched a
  // neighbouring entry and that 75 was stored without being masked.
  g.SetPalette(16, 5);
  g.SetPalette(-1, 5);
  EXPECT_EQ(g.Palette(), (std::array<std::uint8_t, 16>{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 75, 63}));
}

TEST(Palette, EveryPixelOfTheFrameIsConverted) {
  Graphics g;
  // 7 and 16 have no common factor, so any 16 neighbouring pixels in a row carry all 16 colours,
  // and a wrong offset or row length shows up at once.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) g.PutPixel(x, y, (x * 7 + y * 3) % 16);
  // Gives the entries 1 to 15 the values 59 down to 3, all different from the defaults' order, so
  // the conversion has to use the current palette.
  for (int i = 1; i < 16; ++i) g.SetPalette(i, 63 - i * 4);
  std::vector<std::uint32_t> rgb(kScreenWidth * kScreenHeight);
  g.ToRgb(rgb);
  for (std::size_t i = 0; i < rgb.size(); ++i)
    ASSERT_EQ(rgb[i], platform::EgaToRgb(g.Palette()[g.Pixels()[i]])) << "pixel " << i;
  std::vector<std::uint32_t> part(21, 0xDEADBEEF);  // a short buffer takes the first pixels only
  g.ToRgb(part);
  for (std::size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i], rgb[i]) << "pixel " << i;
}

TEST(State, InitGraphRestoresTheDefaults) {
  Graphics g;
  g.SetColor(3);
  g.SetFillStyle(FillPattern::Interleave, 4);
  g.SetTextStyle(0, 0, 5);
  g.SetPalette(8, 23);
  g.Line(0, 0, 100, 100);
  // Taken after the drawing above, so the increase checked next must come from InitGraph itself.
  const auto gen = g.Generation();
  g.InitGraph();
  EXPECT_GT(g.Generation(), gen);
  EXPECT_EQ(CountColour(g, 0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(g.Palette(), platform::kDefaultPalette);
  EXPECT_EQ(g.GetColor(), 15);
  EXPECT_EQ(g.TextSize(), 1);
  // No fill style is set after the reset, so a wholly white screen proves that the earlier
  // green-red pattern setting is gone and the default is back.
  g.FloodFill(0, 0, 12);
  EXPECT_EQ(CountColour(g, 15), kScreenWidth * kScreenHeight);  // solid white fill
}

TEST(State, EveryDrawingCountsAsAChange) {
  Graphics g;
  auto gen = g.Generation();
  // Moves the mark up to the present on every call, so each check covers just the operation made
  // since the one before it.
  auto changed = [&] {
    const bool c = g.Generation() > gen;
    gen = g.Generation();
    return c;
  };
  g.PutPixel(1, 1, 3);
  EXPECT_TRUE(changed());
  g.Line(0, 0, 5, 5);
  EXPECT_TRUE(changed());
  g.OutTextXY(0, 0, "A");
  EXPECT_TRUE(changed());
  g.PutImage(0, 0, Sprite(), PutMode::Xor);
  EXPECT_TRUE(changed());
  g.FillEllipse(50, 50, 3, 3);
  EXPECT_TRUE(changed());
  g.FloodFill(300, 300, 12);
  EXPECT_TRUE(changed());
  g.SetPalette(3, 9);
  EXPECT_TRUE(changed());
  // Reading a pixel must not count as a change.
  g.GetPixel(1, 1);
  EXPECT_FALSE(changed());
}

}  // namespace
