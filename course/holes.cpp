// The nine courses, as data: wall paths, fairway seed, cup and ball start;
// and the one routine that draws any of them.
#include <algorithm>
#include <array>
#include <utility>

#include "course/course.h"
#include "platform/colours.h"

namespace course {
namespace {

// Every outline that runs U, L, D and closes with R ends its R at
// length + WallThickness + 1 so that the last corner meets the first bar.

constexpr PathCall kHole1[] = {
    {600, 310, "U300L550D100R400D200R162"},
};

constexpr PathCall kHole2[] = {
    {500, 310, "U300L150D300R163"},
    {500, 170, "L100"},  // baffles from the right wall
    {500, 80, "L100"},
    {350, 220, "R100"},  // baffles from the left wall
    {350, 120, "R100"},
};

constexpr PathCall kHole3[] = {
    {600, 320, "U310L150D050R010L412D100R400D160R164"},
    {420, 90, "D050"},  // post at the side lane's mouth
};

constexpr PathCall kHole4[] = {
    {500, 310, "U300L150D300R163"},
    // The pocket round the cup, open towards the top wall. Its right arm
    // goes down and comes back up one column further right.
    {406, 50, "D020R034D011U030"},
};

// The upper lane split into three channels: for i = 1, 2 a bar from the
// left wall at y 35i + 6 and a post at x 30i + 475.
constexpr PathCall kHole5[] = {
    {600, 310, "U300L550D100R400D200R162"},
    {460, 41, "L400"},
    {505, 41, "D050"},
    {460, 76, "L400"},
    {535, 76, "D050"},
};

constexpr PathCall kHole6[] = {
    {500, 330, "U300L150D300R163"},
    {500, 210, "L050"},  // lower gate
    {500, 150, "L050"},  // upper gate
    {361, 150, "R050"},
    {361, 210, "R050"},
    {460, 110, "L060"},  // the cup's shield
};

constexpr PathCall kHole7[] = {
    {600, 200, "U150L075D062"},
    {525, 100, "L398"},
    {125, 100, "U050L075D150R562"},
    {524, 200, "U030"},  // the start column's left wall, with its opening
    {524, 112, "D030"},
    {128, 128, "D056"},  // post in the bottom lane
};

constexpr PathCall kHole8[] = {
    {600, 300, "U250L540D100R440D050"},
    {500, 188, "L200D110U009R312"},
    {299, 149, "U035"},  // the top lane's gate
    {300, 61, "D035"},
    {534, 165, "R040L025U015D042"},  // the cross-shaped island
};

// Six obstacles at x = 80i + 25: for odd i a gate of two posts (the lower
// one a column further right), for even i a free-standing post.
constexpr PathCall kHole9[] = {
    {600, 200, "U125L575D125R587"},
    {105, 86, "D040"}, {105, 199, "U040"},  // i = 1
    {185, 121, "D040"},                     // i = 2
    {265, 86, "D040"}, {265, 199, "U040"},  // i = 3
    {345, 121, "D040"},                     // i = 4
    {425, 86, "D040"}, {425, 199, "U040"},  // i = 5
    {505, 121, "D040"},                     // i = 6
};

//                                  walls    fill seed   cup         ball start
constexpr std::array<HoleLayout, kHoleCount> kHoles = {{
    {"DrawHole1", kHole1, {576, 279}, {100, 63}, {522, 280}},
    {"DrawHole2", kHole2, {380, 300}, {430, 60}, {430, 280}},
    {"DrawHole3", kHole3, {550, 310}, {100, 113}, {526, 280}},
    {"DrawHole4", kHole4, {380, 300}, {430, 60}, {430, 280}},
    {"DrawHole5", kHole5, {576, 279}, {100, 65}, {522, 280}},
    {"DrawHole6", kHole6, {380, 300}, {430, 60}, {426, 280}},
    {"DrawHole7", kHole7, {75, 125}, {92, 75}, {569, 75}},
    {"DrawHole8", kHole8, {576, 279}, {365, 245}, {85, 100}},
    {"DrawHole9", kHole9, {575, 120}, {575, 142}, {55, 138}},
}};

}  // namespace

std::span<const HoleLayout, kHoleCount> Holes() { return kHoles; }

void DrawCup(platform::Graphics& gfx, std::int16_t x, std::int16_t y) {
  using namespace platform::colour;
  gfx.SetColor(kBlack);
  gfx.SetFillStyle(platform::FillPattern::Solid, kWhite);
  gfx.FillEllipse(x, y, 8, 8);
  gfx.SetFillStyle(platform::FillPattern::Solid, kBlack);
  gfx.FillEllipse(x, y, 6, 6);
}

void DrawHole(game::GameState& s, platform::Graphics& gfx, const HoleLayout& hole) {
  gfx.SetColor(kWallColour);
  SetWallThickness(s, kCourseWallThickness);
  gfx.SetBkColor(platform::colour::kBlack);
  for (const PathCall& wall : hole.Walls) DrawPath(s, gfx, wall.X, wall.Y, wall.Commands);

  // Green and black in runs of two: the fairway never shows three black
  // pixels side by side, so only the cup can pass the roll's drop test.
  gfx.SetFillStyle(platform::FillPattern::Interleave, platform::colour::kGreen);
  gfx.FloodFill(hole.Seed.X, hole.Seed.Y, kWallColour);
  DrawCup(gfx, hole.Cup.X, hole.Cup.Y);

  s.BallX = hole.Ball.X;
  s.BallY = hole.Ball.Y;
}

void DrawHole(game::GameState& s, platform::Graphics& gfx, int holeNo) {
  if (holeNo < 1 || holeNo > kHoleCount) return;
  DrawHole(s, gfx, CourseOf(s).Holes()[static_cast<std::size_t>(holeNo - 1)]);
}

// ---- Courses -------------------------------------------------------------------

Course::Course(std::string name, std::span<const HoleLayout, kHoleCount> holes) : name_(std::move(name)) {
  std::copy(holes.begin(), holes.end(), holes_.begin());
}

Course::Course(std::string name, const std::array<HoleData, kHoleCount>& holes) : name_(std::move(name)) {
  // Every string is in place before anything points into it.
  std::size_t walls = 0;
  for (const HoleData& h : holes) walls += h.Walls.size();
  commands_.reserve(walls);
  for (const HoleData& h : holes)
    for (const WallData& w : h.Walls) commands_.push_back(w.Commands);
  static constexpr std::array<std::string_view, kHoleCount> kNames = {
      "hole 1", "hole 2", "hole 3", "hole 4", "hole 5", "hole 6", "hole 7", "hole 8", "hole 9"};
  std::size_t next = 0;
  for (std::size_t i = 0; i < holes.size(); ++i) {
    for (const WallData& w : holes[i].Walls) walls_[i].push_back({w.X, w.Y, commands_[next++]});
    holes_[i] = {kNames[i], walls_[i], holes[i].Seed, holes[i].Cup, holes[i].Ball};
  }
}

const HoleMap* Course::MapOfHole(int holeNo) const {
  if (holeNo < 1 || holeNo > kHoleCount) return nullptr;
  const auto i = static_cast<std::size_t>(holeNo - 1);
  if (const HoleMap* map = maps_[i].load(std::memory_order_acquire)) return map;
  // Made here; should another thread have made it meanwhile, its map stays
  // and this one goes (both are drawn from the same hole).
  auto made = std::make_unique<const HoleMap>(holes_[i]);
  const HoleMap* first = nullptr;
  if (maps_[i].compare_exchange_strong(first, made.get(), std::memory_order_acq_rel)) return made.release();
  return first;
}

Course::~Course() {
  for (auto& map : maps_) delete map.load(std::memory_order_acquire);
}

std::unique_ptr<const Course> MakeCourse(std::string name, const std::array<HoleData, kHoleCount>& holes) {
  return std::make_unique<const Course>(std::move(name), holes);
}

const Course& BuiltInCourse() {
  static const Course builtIn("Original", kHoles);
  return builtIn;
}

const Course& CourseOf(const game::GameState& s) { return s.Course ? *s.Course : BuiltInCourse(); }

}  // namespace course
