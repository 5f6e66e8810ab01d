// The nine courses as the roll will see them: wall colour, the fairway the
// fill reaches, the cup and the ball's start.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "course/course.h"
#include "tests/support/screen.h"

namespace {

using testing_support::CountColour;

// Draws the nine built-in courses with the game's own code and compares the pixels with known
// numbers and with regions found by a flood fill written here. Drawn makes a course on first use
// and keeps it, and ForEachHole hands the courses to a check one by one. The fill goes by pixel
// colour alone: the fairway is what it reaches from the cup, the outside what it reaches from the
// screen's edge. The game's own hole map is then held against these regions. Tests of odd hole
// numbers and of the cup alone draw on screens of their own.
constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;
// This is a colour number. WallThickness is also expected to be 12 further down, but the two
// values are not tied to each other.
constexpr int kWall = 12;

// The ball's point is the top left corner of an 11 by 11 block, not its centre, while the cup's
// point is a centre.
struct HoleFacts {
  int hole;
  int wallPixels;
  int fillRegion;  // counted before the cup is drawn over it
  int cupX, cupY;
  int ballX, ballY;
};

// Rows must stay in hole order, because Drawn takes row hole - 1 without looking at the hole
// field.
const HoleFacts kHoleFacts[] = {
    {1, 20448, 75320, 100, 63, 522, 280},  {2, 15456, 35712, 430, 60, 430, 280},
    {3, 21348, 76644, 100, 113, 526, 280}, {4, 11903, 39265, 430, 60, 430, 280},
    {5, 31272, 64496, 100, 65, 522, 280},  {6, 14064, 37104, 430, 60, 426, 280},
    {7, 19477, 52194, 92, 75, 569, 75},    {8, 25324, 74943, 365, 245, 85, 100},
    {9, 21265, 59417, 575, 142, 55, 138},
};

// One drawn course and the regions found on it, independently of how the
// course was drawn.
struct Course {
  // The three regions hold one char per pixel, row after row, so (x, y) is at y * W + x. They are
  // filled after the drawing and describe it as it was then.
  HoleFacts facts;
  platform::Graphics gfx;
  game::GameState state;
  std::vector<char> fairway;   // 4-connected non-wall region around the cup
  std::vector<char> fairway8;  // the same, spreading to diagonal neighbours
  std::vector<char> outside;   // non-wall pixels connected to the screen's edge

  int Pixel(int x, int y) const { return gfx.GetPixel(x, y); }
  // There is no range check, so x and y must lie on the screen; an x of W would read the first
  // pixel of the next row.
  bool Fairway(int x, int y) const { return fairway[y * W + x] != 0; }
  // The cup's square, where the fairway pattern is drawn over.
  bool NearCup(int x, int y, int margin = 0) const {
    // With no margin this is a square 17 pixels wide and high. The margin widens it sideways only:
    // 2 gives 10 pixels to the left and right but still 8 up and down.
    return std::abs(x - facts.cupX) <= 8 + margin && std::abs(y - facts.cupY) <= 8;
  }
};

// Marks every non-wall pixel reachable from the seeds.
std::vector<char> Region(const platform::Graphics& g, const std::vector<int>& seeds,
                         bool diagonal) {
  // A pixel is marked when it enters the queue, not when it leaves, so it is queued at most once.
  // Seeds on a wall and repeated seeds are dropped.
  std::vector<char> seen(W * H, 0);
  std::deque<int> todo;
  for (int p : seeds)
    if (g.GetPixel(p % W, p / W) != kWall && !seen[p]) seen[p] = 1, todo.push_back(p);
  while (!todo.empty()) {
    const int p = todo.front();
    todo.pop_front();
    const int x = p % W, y = p / W;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        // Without diagonals a step may change x or y but not both, which leaves four neighbours
        // out of eight.
        if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
        const int nx = x + dx, ny = y + dy;
        // This must come before the index is formed. On a 640 wide screen, x 640 in row 5 would
        // give 3840, which is x 0 in row 6, and the fill would leak around the screen's side.
        if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
        const int q = ny * W + nx;
        if (seen[q] || g.GetPixel(nx, ny) == kWall) continue;
        seen[q] = 1;
        todo.push_back(q);
      }
  }
  return seen;
}

int Count(const std::vector<char>& v) {
  int n = 0;
  for (char c : v) n += c != 0;
  return n;
}

// The hole must be 1 to 9, since it indexes the array directly. The course lives until the program
// ends and is shared by the tests, hence the const reference.
const Course& Drawn(int hole) {
  static std::array<std::unique_ptr<Course>, 9> courses;
  auto& c = courses[hole - 1];
  if (!c) {
    c = std::make_unique<Course>();
    c->facts = kHoleFacts[hole - 1];
    // No course starts its ball at -1, so a DrawHole that failed to set the start would show up in
    // the test of the state left behind.
    c->state.BallX = c->state.BallY = -1;
    course::DrawHole(c->state, c->gfx, hole);
    // The cup's centre can seed the fill because it is drawn black, not in the wall colour. For
    // hole 1 at 640 wide it is 63 * 640 + 100 = 40420.
    const int cup = c->facts.cupY * W + c->facts.cupX;
    c->fairway = Region(c->gfx, {cup}, false);
    c->fairway8 = Region(c->gfx, {cup}, true);
    std::vector<int> edge;
    // The four corners get into the list twice, here and in the loop over the rows; Region ignores
    // the repeats.
    for (int x = 0; x < W; ++x) edge.push_back(x), edge.push_back((H - 1) * W + x);
    for (int y = 0; y < H; ++y) edge.push_back(y * W), edge.push_back(y * W + W - 1);
    c->outside = Region(c->gfx, edge, false);
  }
  return *c;
}

// Runs a check on every course, each failure naming its hole.
template <typename Check>
void ForEachHole(Check check) {
  for (const HoleFacts& f : kHoleFacts) {
    SCOPED_TRACE("hole " + std::to_string(f.hole));
    // A failed ASSERT inside a check returns from that check alone, so the remaining holes are
    // still tested.
    check(Drawn(f.hole));
  }
}

TEST(Holes, CheckValues) {
  ForEachHole([](const Course& c) {
    EXPECT_EQ(CountColour(c.gfx, kWall), c.facts.wallPixels);
    // The cup's black and white are not wall, so the fill runs across it and the count equals that
    // of the fairway before the cup was drawn.
    EXPECT_EQ(Count(c.fairway), c.facts.fillRegion);
  });
}

TEST(Holes, StartAndStateLeftBehind) {
  ForEachHole([](const Course& c) {
    EXPECT_EQ(c.state.BallX, c.facts.ballX);
    EXPECT_EQ(c.state.BallY, c.facts.ballY);
    EXPECT_EQ(c.state.WallThickness, 12);
    EXPECT_EQ(c.gfx.GetColor(), 0);  // left by the cup
  });
}

TEST(Holes, TableNamesTheCourseOperations) {
  for (int i = 0; i < course::kHoleCount; ++i)
    EXPECT_EQ(course::Holes()[i].Name, "DrawHole" + std::to_string(i + 1));
}

TEST(Holes, FillStaysInsideTheWalls) {
  ForEachHole([](const Course& c) {
    // The fill never reaches the screen's edge nor the panel corner, and
    // the whole course lies within x 24..612, y 10..341.
    int stray = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool inCourseBox = x >= 24 && x <= 612 && y >= 10 && y <= 341;
        // This corner overlaps the course box, at x 24 to 278 and y 214 to 341, so it needs a test
        // of its own.
        const bool inPanel = x <= 278 && y >= 214;
        // Colour alone would miss the fairway's black pixels, so the region is asked as well. The
        // counter stands last in the condition: it counts stray pixels only, and goes on after the
        // first five are reported.
        if ((c.Fairway(x, y) || c.Pixel(x, y) != 0) && (!inCourseBox || inPanel) && ++stray <= 5)
          ADD_FAILURE() << "course pixel at (" << x << ", " << y << ")";
      }
    EXPECT_EQ(stray, 0);
  });
}

TEST(Holes, DiagonalFillCoversTheSamePixels) {
  // Both fills start at the cup and the diagonal one has more steps to choose from, so it contains
  // the other, and equal counts mean equal regions. A wall joined only corner to corner would let
  // it leak out.
  ForEachHole([](const Course& c) { EXPECT_EQ(Count(c.fairway8), Count(c.fairway)); });
}

TEST(Holes, WallsEncloseNoUnfilledPocket) {
  // Every pixel is wall, fairway or connected to the outside of the course.
  ForEachHole([](const Course& c) {
    // An enclosed pocket belongs to none of the three and makes the sum too small; a gap in the
    // wall counts the same pixels as fairway and as outside and makes it too large.
    EXPECT_EQ(CountColour(c.gfx, kWall) + Count(c.fairway) + Count(c.outside), W * H);
  });
}

// The interleave pattern: rows 11001100 and 00110011 in turn, set bits
// green. Its alignment on the screen is the fill's own; any one will do.
bool PatternGreen(int x, int y, int phaseX, int phaseY) {
  // The highest bit is the leftmost pixel. In row 0xCC, column 0 shifts by 7 and gives 1, green,
  // while column 2 shifts by 5 and gives 0, black.
  const int row = ((y + phaseY) & 1) ? 0x33 : 0xCC;
  return (row >> (7 - ((x + phaseX) & 7))) & 1;
}

TEST(Holes, FairwayIsTheInterleavePatternEverywhere) {
  ForEachHole([](const Course& c) {
    // One alignment has to fit the whole course, so the errors are summed for each of the 16 and
    // the smallest sum is kept. The starting value is the number of pixels on the screen, which no
    // sum can exceed.
    int bestWrong = W * H;
    for (int px = 0; px < 8; ++px)
      for (int py = 0; py < 2; ++py) {
        int wrong = 0;
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x)
            if (c.Fairway(x, y) && !c.NearCup(x, y))
              wrong += c.Pixel(x, y) != (PatternGreen(x, y, px, py) ? 2 : 0);
        bestWrong = std::min(bestWrong, wrong);
      }
    EXPECT_EQ(bestWrong, 0) << "fairway pixels off the pattern";
  });
}

TEST(Holes, OnlyTheCupShowsThreeBlackPixelsInARow) {
  ForEachHole([](const Course& c) {
    int runs = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x + 2 < W; ++x) {
        // The pattern has two black pixels and then two green ones along a row, so three in a row
        // cannot come from it. A run counts only if all three pixels are fairway outside the
        // widened cup square.
        bool black = true;
        for (int k = 0; k < 3; ++k)
          black = black && c.Fairway(x + k, y) && !c.NearCup(x + k, y, 2) && c.Pixel(x + k, y) == 0;
        if (black && ++runs <= 5) ADD_FAILURE() << "three black from (" << x << ", " << y << ")";
      }
    EXPECT_EQ(runs, 0);
    // ... and the cup does, under its centre.
    for (int k = -1; k <= 1; ++k) EXPECT_EQ(c.Pixel(c.facts.cupX + k, c.facts.cupY), 0);
  });
}

TEST(Holes, BallStartsOnFairway) {
  ForEachHole([](const Course& c) {
    // Both ends are included, so for hole 1 the block covers x 522 to 532 and y 280 to 290, and
    // all of it must be clear of walls and cup.
    for (int y = c.facts.ballY; y <= c.facts.ballY + 10; ++y)
      for (int x = c.facts.ballX; x <= c.facts.ballX + 10; ++x) {
        ASSERT_TRUE(c.Fairway(x, y)) << "(" << x << ", " << y << ")";
        ASSERT_FALSE(c.NearCup(x, y)) << "(" << x << ", " << y << ")";
      }
  });
}

TEST(Holes, CupLiesInsideTheFairway) {
  ForEachHole([](const Course& c) {
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx)
        if (dx * dx + dy * dy <= 64) {
          // Offsets within radius 8 are tested: (5, 6) gives 61 and counts, (6, 6) gives 72 and is
          // left out.
          ASSERT_TRUE(c.Fairway(c.facts.cupX + dx, c.facts.cupY + dy)) << dx << ", " << dy;
        }
    // White ring between the black disc and the black outline.
    EXPECT_EQ(c.Pixel(c.facts.cupX + 7, c.facts.cupY), 15);
    EXPECT_EQ(c.Pixel(c.facts.cupX, c.facts.cupY - 7), 15);
  });
}

// The map a roll's end is judged by agrees with the regions found here on
// the game's own drawing: beyond the walls is what is neither fairway nor
// wall, and three black pixels side by side count as the cup only inside.
TEST(HoleMap, AgreesWithTheDrawnCourse) {
  ForEachHole([](const Course& c) {
    const course::HoleMap* map = course::BuiltInCourse().MapOfHole(c.facts.hole);
    ASSERT_NE(map, nullptr);
    int fairwayWrong = 0, cupWrong = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Adds one for each pixel where the map and the regions disagree. Black alone does not
        // tell the outside from the fairway, which has black pixels too.
        fairwayWrong += map->BeyondWalls(x, y) != (!c.Fairway(x, y) && c.Pixel(x, y) != 12);
        // Here the run is centred on x. The first and last columns are ruled out because a
        // neighbour off the screen reads 0 and would pass for black.
        bool black = x > 0 && x + 1 < W;
        for (int k = -1; black && k <= 1; ++k) black = c.Pixel(x + k, y) == 0;
        // The screen outside the course is black as well, so without the fairway test nearly all
        // of it would count as cup.
        cupWrong += map->CupAt(x, y) != (black && c.Fairway(x, y));
      }
    EXPECT_EQ(fairwayWrong, 0);
    EXPECT_EQ(cupWrong, 0);
    EXPECT_TRUE(map->CupAt(c.facts.cupX, c.facts.cupY));
    EXPECT_TRUE(map->CupAt(c.facts.cupX, c.facts.cupY - 8));  // the outline is the cup's too
    EXPECT_FALSE(map->BeyondWalls(c.facts.ballX + 5, c.facts.ballY + 5));
    // Off the screen nothing is fairway or cup, though the screen reads 0 there.
    for (auto [x, y] : {std::pair{-1, c.facts.cupY}, {W, c.facts.cupY}, {c.facts.cupX, -1}, {c.facts.cupX, H}}) {
      EXPECT_TRUE(map->BeyondWalls(x, y)) << x << ", " << y;
      EXPECT_FALSE(map->CupAt(x, y)) << x << ", " << y;
    }
  });
  // A ball inside hole 8's wall island rests on wall: it has not left the course.
  EXPECT_FALSE(course::BuiltInCourse().MapOfHole(8)->BeyondWalls(553, 170));
  // A number without a hole gives a null pointer, so a caller must test for it before asking the
  // map anything.
  EXPECT_EQ(course::BuiltInCourse().MapOfHole(0), nullptr);
  EXPECT_EQ(course::BuiltInCourse().MapOfHole(11), nullptr);
}

enum class Kind { Wall, Fairway, Outside };

// Many points come in pairs that pin an edge to the pixel: on hole 1, x 461 is wall and x 462
// fairway in row 309. The text only names the point in a failure.
struct Landmark {
  int hole, x, y;
  Kind kind;
  const char* what;
};

constexpr Kind Wl = Kind::Wall, Fw = Kind::Fairway, Out = Kind::Outside;

// Points read off the description of each course's shape.
const Landmark kLandmarks[] = {
    {1, 462, 309, Fw, "foot of the column, left inner corner"},
    {1, 461, 309, Wl, "column's left wall"},
    {1, 600, 22, Fw, "top right inner corner"},
    {1, 601, 22, Wl, "right wall"},
    {1, 61, 109, Fw, "lane's closed left end"},
    {1, 60, 109, Wl, "left wall"},
    {1, 61, 110, Wl, "lane's lower wall"},
    {1, 300, 250, Out, "below the lane, beside the column"},
    {2, 399, 81, Wl, "right baffle's tip"},
    {2, 398, 81, Fw, "opening beside the right baffle"},
    {2, 361, 92, Fw, "opening at the left wall"},
    {2, 450, 121, Wl, "left baffle's tip"},
    {2, 451, 121, Fw, "opening beside the left baffle"},
    {2, 500, 232, Fw, "opening at the right wall"},
    {2, 361, 309, Fw, "bottom left inner corner"},
    {3, 420, 91, Wl, "post, top left"},
    {3, 431, 141, Wl, "post, bottom right"},
    {3, 425, 90, Fw, "above the post"},
    {3, 425, 142, Fw, "below the post"},
    {3, 59, 72, Fw, "side lane's closed end"},
    {3, 58, 100, Wl, "side lane's end wall"},
    {3, 447, 159, Fw, "side lane's mouth"},
    {3, 460, 300, Fw, "column below the side lane"},
    {3, 459, 300, Wl, "column's left wall below"},
    {3, 460, 50, Wl, "column's left wall above"},
    {3, 461, 50, Fw, "column above the side lane"},
    {3, 600, 22, Fw, "blind top of the column"},
    {4, 453, 82, Fw, "pocket's unset corner"},
    {4, 441, 82, Wl, "pocket's right arm, foot"},
    {4, 453, 81, Wl, "pocket's right arm"},
    {4, 441, 70, Fw, "inside the pocket"},
    {4, 418, 51, Fw, "inside the pocket, top left"},
    {4, 417, 51, Wl, "pocket's left arm"},
    {4, 430, 50, Fw, "above the pocket"},
    {4, 406, 82, Wl, "pocket's bottom left"},
    {5, 460, 42, Wl, "upper bar's tip"},
    {5, 461, 42, Fw, "beside the upper bar"},
    {5, 59, 88, Wl, "lower bar in the left wall"},
    {5, 61, 54, Fw, "middle channel's end"},
    {5, 61, 41, Fw, "upper channel's end"},
    {5, 61, 89, Fw, "lower channel's end"},
    {5, 505, 42, Wl, "first post, top left"},
    {5, 516, 92, Wl, "first post, bottom right"},
    {5, 516, 93, Fw, "below the first post"},
    {5, 535, 77, Wl, "second post, top left"},
    {5, 546, 127, Wl, "second post, bottom right"},
    {5, 547, 100, Fw, "right of the second post"},
    {6, 411, 151, Wl, "upper gate, left bar's tip"},
    {6, 412, 151, Fw, "upper gate opening"},
    {6, 448, 162, Fw, "upper gate opening, other side"},
    {6, 449, 162, Wl, "upper gate, right bar's tip"},
    {6, 411, 222, Wl, "lower gate, left bar"},
    {6, 430, 216, Fw, "lower gate opening"},
    {6, 399, 111, Wl, "shield, left end"},
    {6, 398, 111, Fw, "left of the shield"},
    {6, 460, 122, Wl, "shield, right end"},
    {6, 461, 122, Fw, "right of the shield"},
    {6, 361, 329, Fw, "bottom left inner corner"},
    {6, 361, 41, Wl, "top wall"},
    {7, 536, 62, Fw, "top of the start column"},
    {7, 535, 100, Wl, "start column's left wall"},
    {7, 530, 144, Fw, "opening in the column's wall"},
    {7, 530, 169, Fw, "opening, lowest row"},
    {7, 530, 143, Wl, "above the opening"},
    {7, 530, 170, Wl, "below the opening"},
    {7, 537, 170, Fw, "column below the opening"},
    {7, 536, 170, Wl, "column's wall below the opening"},
    {7, 61, 199, Fw, "bottom lane's left end"},
    {7, 128, 129, Wl, "post, top left"},
    {7, 139, 185, Wl, "post, bottom right"},
    {7, 133, 128, Fw, "above the post"},
    {7, 133, 186, Fw, "below the post"},
    {7, 125, 62, Fw, "left column's top right"},
    {7, 126, 62, Wl, "left column's right wall"},
    {7, 126, 101, Wl, "separating bar, left end"},
    {7, 535, 112, Wl, "separating bar, right end"},
    {7, 300, 80, Out, "between the columns, above the bar"},
    {8, 300, 97, Wl, "upper gate post's foot"},
    {8, 305, 98, Fw, "gate opening, top"},
    {8, 305, 113, Fw, "gate opening, bottom"},
    {8, 305, 114, Wl, "lower gate post's head"},
    {8, 71, 62, Fw, "top lane's left end"},
    {8, 534, 166, Wl, "island bar, left end"},
    {8, 575, 177, Wl, "island bar, right end"},
    {8, 549, 150, Wl, "island upright, top"},
    {8, 561, 150, Wl, "island upright, top right"},
    {8, 560, 192, Wl, "island upright, foot: its U and D halves are a column apart"},
    {8, 561, 192, Fw, "beside the upright's foot"},
    {8, 548, 150, Fw, "left of the upright's top"},
    {8, 562, 192, Fw, "right of the upright's foot"},
    {8, 534, 165, Fw, "above the island bar"},
    {8, 311, 201, Fw, "bottom lane's left end"},
    {8, 310, 201, Wl, "bottom lane's end wall"},
    {8, 311, 289, Wl, "bottom lane's lower wall"},
    {8, 300, 175, Out, "inside the C"},
    {9, 105, 127, Wl, "first gate, upper post's foot, left"},
    {9, 116, 127, Wl, "first gate, upper post's foot, right"},
    {9, 117, 127, Fw, "right of the upper post"},
    {9, 105, 128, Fw, "first gate opening"},
    {9, 105, 159, Fw, "left of the lower post"},
    {9, 106, 159, Wl, "first gate, lower post's head, left"},
    {9, 117, 159, Wl, "first gate, lower post's head, right"},
    {9, 118, 159, Fw, "right of the lower post"},
    {9, 425, 127, Wl, "fifth gate, upper post"},
    {9, 437, 159, Wl, "fifth gate, lower post's right edge"},
    {9, 185, 122, Wl, "free post, top left"},
    {9, 196, 162, Wl, "free post, bottom right"},
    {9, 185, 121, Fw, "above the free post"},
    {9, 185, 163, Fw, "below the free post"},
    {9, 36, 87, Fw, "lane's top left inner corner"},
    {9, 600, 199, Fw, "lane's bottom right inner corner"},
    {9, 35, 87, Wl, "left wall"},
    {9, 36, 86, Wl, "top wall"},
};

TEST(Holes, Landmarks) {
  for (const Landmark& m : kLandmarks) {
    SCOPED_TRACE("hole " + std::to_string(m.hole) + " (" + std::to_string(m.x) + ", " +
                 std::to_string(m.y) + ") " + m.what);
    const Course& c = Drawn(m.hole);
    const int colour = c.Pixel(m.x, m.y);
    // Fairway and outside can both be black, so these cases ask the region and not just the
    // colour. Fairway points must be black or green, which keeps them off the cup's white ring.
    switch (m.kind) {
      case Kind::Wall: EXPECT_EQ(colour, kWall); break;
      case Kind::Fairway:
        EXPECT_TRUE(c.Fairway(m.x, m.y));
        EXPECT_TRUE(colour == 0 || colour == 2) << "colour " << colour;
        break;
      case Kind::Outside:
        EXPECT_FALSE(c.Fairway(m.x, m.y));
        EXPECT_EQ(colour, 0);
        break;
    }
  }
}

TEST(Holes, OtherNumbersDrawNothing) {
  for (int hole : {0, 10, 11, -1}) {
    SCOPED_TRACE(hole);
    platform::Graphics g;
    game::GameState s;
    // The 7 is a marker: it has to survive, so a number without a course may touch neither the
    // ball's place nor the screen.
    s.BallX = 7;
    course::DrawHole(s, g, hole);
    EXPECT_EQ(CountColour(g, 0), W * H);
    EXPECT_EQ(s.BallX, 7);
  }
}

TEST(Cup, SeventeenPixelsAcrossBlackInsideWhiteRingBlackOutline) {
  platform::Graphics g;
  // The screen is painted green first, since the cup's black outline could not be told from a
  // black screen. Whatever is not green afterwards belongs to the cup.
  g.SetColor(2);
  for (int y = 0; y < H; ++y) g.Line(0, y, W - 1, y);
  course::DrawCup(g, 100, 100);
  // The limits start the wrong way round, so the first cup pixel sets all four, and a cup that was
  // not drawn fails the checks.
  int left = W, right = -1, top = H, bottom = -1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (g.GetPixel(x, y) != 2) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_EQ(left, 92);
  EXPECT_EQ(right, 108);
  EXPECT_EQ(top, 92);
  EXPECT_EQ(bottom, 108);
  // Along the middle row the disc takes 13 pixels, the ring one on each side and the outline one
  // more, which makes 17, from 92 to 108.
  for (int d = -6; d <= 6; ++d) EXPECT_EQ(g.GetPixel(100 + d, 100), 0) << d;
  for (int d : {-7, 7}) {
    EXPECT_EQ(g.GetPixel(100 + d, 100), 15) << d;
    EXPECT_EQ(g.GetPixel(100, 100 + d), 15) << d;
  }
  for (int d : {-8, 8}) {
    EXPECT_EQ(g.GetPixel(100 + d, 100), 0) << d;
    EXPECT_EQ(g.GetPixel(100, 100 + d), 0) << d;
  }
  // DrawCup leaves black as the drawing colour, which is why a finished course is expected to
  // leave 0 too.
  EXPECT_EQ(g.GetColor(), 0);
}

}  // namespace
