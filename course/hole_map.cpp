// A hole's own drawing as a map of where its fairway and its cup are, to
// tell a roll that left the course from one that stayed on it.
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

HoleMap::HoleMap(const HoleLayout& hole) {
  // Every map a thread makes is drawn on one picture, whose memory (and its
  // flood fill's mask) serves again: a picture and a mask made afresh for
  // each map were most of a headless round's fresh memory, and a page fault
  // for every page of it.
  thread_local platform::Graphics drawn;
  drawn.InitGraph();
  drawn.SetColor(kGround);
  for (int y = 0; y < kScreenHeight; ++y) drawn.Line(0, y, kScreenWidth - 1, y);
  game::GameState scratch;
  DrawHole(scratch, drawn, hole);
  const auto pixels = drawn.Pixels();
  drawn_.assign(pixels.begin(), pixels.end());
}

bool HoleMap::CupAt(int x, int y) const {
  // Inside the walls only the cup and the fill pattern's clear bits are
  // black, and the pattern never has three of them side by side.
  for (int dx = -1; dx <= 1; ++dx)
    if (!OnScreen(x + dx, y) || drawn_[At(x + dx, y)] != platform::colour::kBlack) return false;
  return true;
}

bool HoleMap::BeyondWalls(int x, int y) const { return !OnScreen(x, y) || drawn_[At(x, y)] == kGround; }

}  // namespace course
