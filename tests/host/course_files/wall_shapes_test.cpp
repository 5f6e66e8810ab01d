// Boxes, bars and outlines as wall paths: what the paths draw, with the game's
// own DrawPath, must be the shape's wall pixel for pixel, worked out here from
// the shape alone (the band of pixels within 12 of the fairway, or the bar).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "course/course.h"
#include "host/course_files/wall_shapes.h"

namespace {

using host::WallBar;
using host::WallBox;
using host::WallOutline;
using host::WallShape;
using Points = std::vector<std::array<int, 2>>;

constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;
using Mask = std::vector<char>;  // a flag a pixel, row by row

std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x); }

// The walls drawn as the checker draws them.
void DrawWalls(platform::Graphics& g, const std::vector<course::WallData>& walls) {
  game::GameState s;
  course::SetWallThickness(s, course::kCourseWallThickness);
  g.SetColor(course::kWallColour);
  for (const course::WallData& w : walls) course::DrawPath(s, g, w.X, w.Y, w.Commands);
}

Mask PixelsOf(const platform::Graphics& g, int colour) {
  const auto pixels = g.Pixels();
  Mask m(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) m[i] = pixels[i] == colour;
  return m;
}

Mask Rect(int x0, int y0, int x1, int y1) {
  Mask m(static_cast<std::size_t>(W) * H);
  for (int y = std::max(y0, 0); y < std::min(y1, H); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, W); ++x) m[Index(x, y)] = 1;
  return m;
}

// Pixels whose centre lies inside the outline: an even count of its upright
// runs to the left of the centre means outside.
Mask Inside(const Points& p) {
  Mask m(static_cast<std::size_t>(W) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int crossings = 0;
      for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        if (a[0] == b[0] && a[0] <= x && std::min(a[1], b[1]) <= y && y < std::max(a[1], b[1])) ++crossings;
      }
      m[Index(x, y)] = crossings % 2;
    }
  return m;
}

// The pixels within 12 of the fairway each way (its square neighbourhood), not
// on it: the fairway grown with square corners, less itself.
Mask Band(const Mask& inside) {
  constexpr int r = course::kCourseWallThickness;
  // Grown across, then up and down, each by counting what a window holds.
  auto grow = [](const Mask& from, int count, int stride, int lines, int lineStride) {
    Mask to(from.size());
    std::vector<int> sum(static_cast<std::size_t>(count) + 1);
    for (int line = 0; line < lines; ++line) {
      const std::size_t base = static_cast<std::size_t>(line) * lineStride;
      for (int i = 0; i < count; ++i) sum[i + 1] = sum[i] + from[base + static_cast<std::size_t>(i) * stride];
      for (int i = 0; i < count; ++i)
        to[base + static_cast<std::size_t>(i) * stride] = sum[std::min(i + r, count - 1) + 1] - sum[std::max(i - r, 0)] > 0;
    }
    return to;
  };
  Mask grown = grow(grow(inside, W, 1, H, W), H, W, W, 1);
  for (std::size_t i = 0; i < grown.size(); ++i) grown[i] = grown[i] && !inside[i];
  return grown;
}

// The first few pixels where two masks differ, for a message.
std::string Differences(const Mask& drawn, const Mask& expected) {
  std::string out;
  int shown = 0, count = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (drawn[Index(x, y)] != expected[Index(x, y)]) {
        ++count;
        if (shown++ < 6)
          out += " (" + std::to_string(x) + ", " + std::to_string(y) + ")" + (drawn[Index(x, y)] ? "+" : "-");
      }
  return count ? std::to_string(count) + " pixels differ:" + out : "";
}

std::string Describe(const std::vector<course::WallData>& walls) {
  std::string out;
  for (const auto& w : walls) out += "path " + std::to_string(w.X) + " " + std::to_string(w.Y) + " " + w.Commands + "\n";
  return out;
}

std::vector<course::WallData> WallsOf(const WallShape& shape) {
  auto made = host::ShapeWalls(shape);
  if (const auto* why = std::get_if<std::string>(&made)) {
    ADD_FAILURE() << "refused: " << *why;
    return {};
  }
  return std::get<std::vector<course::WallData>>(made);
}

// Draws the shape's walls and compares them with `expected`; where there is
// a fairway, the checker's fill from inside it must cover it all and nothing
// else.
void ExpectDrawn(const std::string& what, const WallShape& shape, const Mask& expected, const Mask* fairway) {
  const auto walls = WallsOf(shape);
  platform::Graphics g;
  g.InitGraph();
  DrawWalls(g, walls);
  EXPECT_EQ(Differences(PixelsOf(g, course::kWallColour), expected), "") << what << "\n" << Describe(walls);
  if (!fairway) return;
  const auto seed = std::find(fairway->begin(), fairway->end(), 1) - fairway->begin();
  ASSERT_LT(seed, static_cast<long>(fairway->size())) << what;
  g.SetFillStyle(platform::FillPattern::Solid, platform::colour::kGreen);
  g.FloodFill(static_cast<int>(seed % W), static_cast<int>(seed / W), course::kWallColour);
  EXPECT_EQ(Differences(PixelsOf(g, platform::colour::kGreen), *fairway), "") << what << ": the fill\n"
                                                                                << Describe(walls);
}

Points Reversed(Points p) {
  std::reverse(p.begin(), p.end());
  return p;
}

// Outlines, each drawn as given and the other way round.
const std::vector<std::pair<std::string, Points>>& Outlines() {
  static const std::vector<std::pair<std::string, Points>> outlines = {
      {"a rectangle", {{100, 50}, {300, 50}, {300, 120}, {100, 120}}},
      {"an L", {{100, 40}, {160, 40}, {160, 200}, {320, 200}, {320, 260}, {100, 260}}},
      {"a T", {{100, 40}, {400, 40}, {400, 90}, {280, 90}, {280, 300}, {220, 300}, {220, 90}, {100, 90}}},
      {"a U", {{100, 40}, {150, 40}, {150, 250}, {350, 250}, {350, 40}, {400, 40}, {400, 300}, {100, 300}}},
      {"a plus",
       {{200, 40}, {260, 40}, {260, 120}, {340, 120}, {340, 180}, {260, 180}, {260, 300}, {200, 300}, {200, 180},
        {120, 180}, {120, 120}, {200, 120}}},
      // The notch as narrow as a wall: the walls of both sides fill it.
      {"a U with a notch 12 wide", {{100, 40}, {150, 40}, {150, 250}, {162, 250}, {162, 40}, {200, 40}, {200, 300}, {100, 300}}},
      // Points along a run, and a run of one pixel.
      {"a step with points along its runs",
       {{100, 40}, {130, 40}, {200, 40}, {200, 41}, {300, 41}, {300, 100}, {300, 200}, {100, 200}}},
      {"a fairway one pixel wide", {{300, 40}, {301, 40}, {301, 300}, {300, 300}}},
  };
  return outlines;
}

TEST(WallShapes, OutlinesDrawTheBandOutsideThem) {
  for (const auto& [what, points] : Outlines())
    for (const Points& p : {points, Reversed(points)}) {
      const Mask inside = Inside(p);
      ExpectDrawn(what, WallOutline{p}, Band(inside), &inside);
    }
}

TEST(WallShapes, BoxesDrawTheBandAroundTheirInside) {
  const std::vector<WallBox> boxes = {
      {361, 22, 501, 310},  // the original's lane
      {300, 100, 301, 101}, {100, 50, 600, 80}, {560, 20, 590, 330}, {200, 100, 211, 111},
  };
  for (const WallBox& b : boxes) {
    const Mask inside = Rect(b.x0, b.y0, b.x1, b.y1);
    Mask band = Rect(b.x0 - 12, b.y0 - 12, b.x1 + 12, b.y1 + 12);
    for (std::size_t i = 0; i < band.size(); ++i) band[i] = band[i] && !inside[i];
    ExpectDrawn("box " + std::to_string(b.x0) + " " + std::to_string(b.y0), b, band, &inside);
  }
}

TEST(WallShapes, BarsDrawTheirOwnPixels) {
  const std::vector<WallBar> bars = {
      {200, 50, 212, 300}, {100, 100, 500, 112}, {424, 161, 436, 173}, {50, 20, 62, 21}, {50, 20, 51, 32},
  };
  for (const WallBar& b : bars)
    ExpectDrawn("bar " + std::to_string(b.x0) + " " + std::to_string(b.y0), b, Rect(b.x0, b.y0, b.x1, b.y1), nullptr);
}

TEST(WallShapes, TheRecipesOfTheGuide) {
  // The original's lane, inside x 361-500, y 22-309, and the worked example's
  // post, x 424-435, y 161-172.
  const auto lane = WallsOf(WallBox{361, 22, 501, 310});
  ASSERT_EQ(lane.size(), 1u);
  EXPECT_EQ(Describe(lane), "path 500 310 U300L150D300R163\n");
  EXPECT_EQ(Describe(WallsOf(WallBar{424, 161, 436, 173})), "path 424 160 D011\n");
  EXPECT_EQ(Describe(WallsOf(WallBar{100, 100, 500, 112})), "path 100 99 R399\n");
  EXPECT_EQ(Describe(WallsOf(WallBar{200, 50, 212, 300})), "path 200 49 D249\n");
  // An outline: one single-command path a run, in order.
  EXPECT_EQ(WallsOf(WallOutline{Outlines()[3].second}).size(), 8u);
}

// Fairways made of 16-pixel cells grown at random, without holes or cells
// that meet only at a corner: every such outline can be walled, and its walls
// must be its band, whichever way round and with a point at every cell's
// corner along its runs.
TEST(WallShapes, RandomOutlinesDrawTheirBand) {
  constexpr int kCols = 14, kRows = 9, kCell = 16, kLeft = 150, kTop = 60;
  std::mt19937 random(20240607);
  int tried = 0;
  for (int shapes = 0; shapes < 60 && tried < 10000; ++tried) {
    std::vector<char> in(kCols * kRows);
    auto at = [&](int c, int r) { return c >= 0 && r >= 0 && c < kCols && r < kRows && in[r * kCols + c]; };
    in[random() % in.size()] = 1;
    const int cells = 2 + static_cast<int>(random() % 40);
    for (int added = 1; added < cells;) {
      const int i = static_cast<int>(random() % in.size()), c = i % kCols, r = i / kCols;
      if (!in[i] && (at(c - 1, r) || at(c + 1, r) || at(c, r - 1) || at(c, r + 1))) in[i] = 1, ++added;
    }
    bool pinched = false;
    for (int r = -1; r < kRows; ++r)
      for (int c = -1; c < kCols; ++c)
        if (at(c, r) == at(c + 1, r + 1) && at(c + 1, r) == at(c, r + 1) && at(c, r) != at(c + 1, r)) pinched = true;
    // A hole: an empty cell the outside cannot reach.
    std::vector<char> outside((kCols + 2) * (kRows + 2));
    std::vector<std::pair<int, int>> todo{{-1, -1}};
    while (!todo.empty()) {
      const auto [c, r] = todo.back();
      todo.pop_back();
      if (c < -1 || r < -1 || c > kCols || r > kRows || at(c, r) || outside[(r + 1) * (kCols + 2) + c + 1]) continue;
      outside[(r + 1) * (kCols + 2) + c + 1] = 1;
      todo.insert(todo.end(), {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}});
    }
    bool holed = false;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) holed |= !at(c, r) && !outside[(r + 1) * (kCols + 2) + c + 1];
    if (pinched || holed) continue;
    ++shapes;

    // The cells' sides with the outside beyond them, each from corner to
    // corner clockwise on the screen, chained into the outline.
    std::map<std::array<int, 2>, std::array<int, 2>> next;
    Mask inside(static_cast<std::size_t>(W) * H);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        if (!at(c, r)) continue;
        const int x0 = kLeft + c * kCell, y0 = kTop + r * kCell, x1 = x0 + kCell, y1 = y0 + kCell;
        if (!at(c, r - 1)) next[{x0, y0}] = {x1, y0};
        if (!at(c + 1, r)) next[{x1, y0}] = {x1, y1};
        if (!at(c, r + 1)) next[{x1, y1}] = {x0, y1};
        if (!at(c - 1, r)) next[{x0, y1}] = {x0, y0};
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) inside[Index(x, y)] = 1;
      }
    Points outline{next.begin()->first};
    while (next.at(outline.back()) != outline.front()) outline.push_back(next.at(outline.back()));
    ASSERT_EQ(outline.size(), next.size());
    if (random() % 2) outline = Reversed(outline);
    ExpectDrawn("random outline " + std::to_string(shapes), WallOutline{outline}, Band(inside), &inside);
    if (HasFailure()) break;
  }
}

TEST(WallShapes, BoxesAndBarsAreRecognisedWhenOpenedAgain) {
  const std::vector<WallShape> shapes = {
      WallBox{361, 22, 501, 310}, WallBox{300, 100, 301, 101}, WallBox{100, 50, 600, 80},
      WallBar{200, 50, 212, 300}, WallBar{100, 100, 500, 112}, WallBar{424, 161, 436, 173},
      WallBar{50, 20, 51, 32},
  };
  for (const WallShape& shape : shapes) {
    const auto walls = WallsOf(shape);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(host::RecogniseWall(walls.front()), std::optional<WallShape>(shape)) << Describe(walls);
  }
  // As read from the guide's course file.
  EXPECT_EQ(host::RecogniseWall({500, 310, "U300L150D300R163"}), std::optional<WallShape>(WallBox{361, 22, 501, 310}));
}

TEST(WallShapes, OtherPathsAreNotRecognised) {
  const std::vector<course::WallData> paths = {
      {500, 310, "U300L150D300R150"},  // a box left open
      {500, 310, "U300L150D300R164"},  // closed, but reaching one column further
      {500, 310, "U300L150D299R163"},
      {500, 310, "U300L150D300"},
      {600, 300, "U250L540D100R440D050"},  // a hole of the original
      {424, 160, "R011"},                  // a post, but not as a post is written
      {424, 160, "D011D011"},
      {424, 160, "U011"},
      {424, 160, "L011"},
      {424, 160, "D01x"},
      {424, 160, "d011"},
      {424, 160, ""},
      {500, 310, "U010L150D010R163"},  // no inside
      {500, 310, "U300L009D300R022"},
  };
  for (const course::WallData& p : paths)
    EXPECT_EQ(host::RecogniseWall(p), std::nullopt) << p.Commands;
}

TEST(WallShapes, ShapesThatCannotBeWallsAreRefusedInWords) {
  struct Case {
    std::string what;
    WallShape shape;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"box without an inside", WallBox{100, 100, 100, 200}, "the box's inside is 0 x 100 pixels: it needs at least 1 x 1"},
      {"box upside down", WallBox{100, 200, 150, 100}, "the box's inside is 50 x 0 pixels"},
      {"box too tall", WallBox{100, 0, 200, 988}, "a wall command draws at most 999, so at most 976 x 987"},
      {"box too wide", WallBox{0, 0, 977, 100}, "at most 976 x 987"},
      {"box far off", WallBox{100, 100, 200, 100000}, "the box: it lies far off the screen"},
      {"bar not 12 thick", WallBar{100, 100, 111, 300}, "the bar is 11 x 200 pixels: a wall is 12 thick"},
      {"bar without pixels", WallBar{100, 100, 112, 100}, "the bar is 12 x 0 pixels"},
      {"bar too long", WallBar{100, 0, 112, 1001}, "the bar is 1001 pixels long: a wall command draws at most 1000"},
      {"bar far off", WallBar{-20000, 100, -19988, 300}, "the bar: it lies far off the screen"},
      {"outline of three points", WallOutline{{{100, 100}, {200, 100}, {200, 200}}},
       "an outline needs at least 4 points; this one has 3"},
      {"outline with a slant", WallOutline{{{100, 100}, {200, 100}, {200, 200}, {110, 190}}},
       "from (200, 200) to (110, 190) is not a straight run"},
      {"outline with a point twice", WallOutline{{{100, 100}, {200, 100}, {200, 100}, {200, 200}, {100, 200}}},
       "the outline's points 2 and 3 are both (200, 100): a run needs a length"},
      {"outline closing on a point twice", WallOutline{{{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}}},
       "points 5 and 1 are both (100, 100)"},
      {"outline turning back", WallOutline{{{100, 100}, {300, 100}, {200, 100}, {200, 200}, {100, 200}}},
       "turns straight back on itself at (300, 100)"},
      {"outline crossing itself", WallOutline{{{100, 100}, {200, 100}, {200, 300}, {300, 300}, {300, 200}, {100, 200}}},
       "the outline crosses or touches itself at (200, 200)"},
      {"outline touching itself at a corner",
       WallOutline{{{100, 100}, {200, 100}, {200, 200}, {300, 200}, {300, 300}, {200, 300}, {200, 200}, {100, 200}}},
       "touches itself at (200, 200)"},
      {"outline in a line", WallOutline{{{100, 100}, {200, 100}, {300, 100}, {400, 100}}}, "turns straight back"},
      {"U with arms too close",
       WallOutline{{{100, 40}, {150, 40}, {150, 250}, {161, 250}, {161, 40}, {200, 40}, {200, 300}, {100, 300}}},
       "the outline comes within 12 pixels of itself near (161, 250): the wall outside the run from (150, 40) to "
       "(150, 250) would cover the fairway"},
      {"outline too long for a command", WallOutline{{{0, 0}, {980, 0}, {980, 100}, {0, 100}}},
       "the wall outside the run from (0, 0) to (980, 0): the bar is 1004 pixels long"},
      {"outline far off", WallOutline{{{0, 0}, {10000, 0}, {10000, 100}, {0, 100}}},
       "the outline's point (10000, 0): it lies far off the screen"},
  };
  for (const Case& c : cases) {
    const auto made = host::ShapeWalls(c.shape);
    const auto* why = std::get_if<std::string>(&made);
    if (!why) {
      ADD_FAILURE() << c.what << ": made " << Describe(std::get<std::vector<course::WallData>>(made));
      continue;
    }
    EXPECT_NE(why->find(c.why), std::string::npos) << c.what << ": " << *why;
  }
  // Too many points, and coordinates that would overflow any sum.
  Points many;
  for (int i = 0; i < 600; ++i) many.insert(many.end(), {{100 + i, 100 + i}, {101 + i, 100 + i}});
  EXPECT_NE(std::get<std::string>(host::ShapeWalls(WallOutline{many})).find("at most 1000"), std::string::npos);
  EXPECT_TRUE(std::holds_alternative<std::string>(host::ShapeWalls(WallBox{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX})));
  EXPECT_TRUE(std::holds_alternative<std::string>(host::ShapeWalls(WallBar{INT32_MAX - 5, 0, INT32_MAX, 12})));
}

}  // namespace
