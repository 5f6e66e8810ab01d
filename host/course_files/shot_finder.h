// The shot finder: shots (ring position, speed count, spin count) that bring
// the ball from a hole's start into its cup in few strokes, found by playing
// them in-process with the game's own roll. tools/find_shots writes key
// scripts with it, and the course checker asks it whether a hole can be
// holed at all.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "course/course.h"

namespace host {

struct Shot {
  int a = 0, b = 0;  // ring steps from its start: right and down
  int speed = 0, spin = 0;  // the gauges' counts
};

struct ShotSearch {
  int reach = 20;  // ring steps tried in each direction
  int beam = 6;    // resting places followed from each stroke to the next
  int depth = 4;   // strokes at most
  // Both gauges run full (speed 69, spin 99) at every stroke: no key stops
  // them, so the strokes come out the same whatever the pace of the hand
  // that aims (a gamepad's test in real time).
  bool fullGauges = false;
};

// Shots that hole hole `hole` (1..9) of `course` from its start, or nothing
// when none is found within `search.depth` strokes. How the search goes is
// told on `progress` when given.
std::optional<std::vector<Shot>> FindShots(const course::Course& course, int hole, const ShotSearch& search,
                                           std::ostream* progress = nullptr);

// One stroke as a key script's line: the ring's moves, Enter, then the two
// gauges stopped by timed Spaces, or nothing more when they run full.
std::string StrokeKeys(const Shot& shot);

}  // namespace host
