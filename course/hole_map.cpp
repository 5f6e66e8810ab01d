// A hole's own drawing as a map of where its fairway and its cup are, to
// tell a roll that left the course from one that stayed on it.
#include <optional>

#include "course/course.h"
#include "platform/colours.h"

namespace course {
namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;

// The hole is drawn the way the game draws it, over a ground of a colour no
// course uses (they draw in black, green, light red and white), so that what
// lies beyond the walls shows as ground and not as black.
constexpr int kGround = platform::colour::kDarkGray;

bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }
std::size_t At(int x, int y) { return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x); }

}  // namespace

HoleMap::HoleMap(int holeNo) { Redraw(holeNo); }

void HoleMap::Redraw(int holeNo) {
  hole_ = holeNo;
  drawn_.InitGraph();
  drawn_.SetColor(kGround);
  for (int y = 0; y < kScreenHeight; ++y) drawn_.Line(0, y, kScreenWidth - 1, y);
  game::GameState scratch;
  DrawHole(scratch, drawn_, holeNo);
}

bool HoleMap::CupAt(int x, int y) const {
  // Inside the walls only the cup and the fill pattern's clear bits are
  // black, and the pattern never has three of them side by side.
  const auto pixels = drawn_.Pixels();
  for (int dx = -1; dx <= 1; ++dx)
    if (!OnScreen(x + dx, y) || pixels[At(x + dx, y)] != platform::colour::kBlack) return false;
  return true;
}

bool HoleMap::BeyondWalls(int x, int y) const { return !OnScreen(x, y) || drawn_.Pixels()[At(x, y)] == kGround; }

const HoleMap* MapOfHole(int holeNo) {
  if (holeNo < 1 || holeNo > kHoleCount) return nullptr;
  // Drawn again, into the same memory, only when the hole changes: a map
  // made afresh for every hole cost a round more in fresh memory than in
  // drawing. Games run on one thread in every host.
  static std::optional<HoleMap> map;
  if (!map) map.emplace(holeNo);
  else if (map->Hole() != holeNo) map->Redraw(holeNo);
  return &*map;
}

}  // namespace course
