// The drawing check of a course file's holes: each hole drawn as the game
// draws it, then looked at for what would spoil a round on it.
#pragma once

#include "host/course_files/course_types.h"

namespace host {

// Where every pixel of a course must lie: the area the wipe between holes
// clears, less the side panel's corner.
inline constexpr int kAreaLeft = 24, kAreaRight = 612, kAreaTop = 10, kAreaBottom = 341;
inline constexpr int kPanelRight = 278, kPanelTop = 214;

// Draws every hole as the game would and adds to `problems` what would
// spoil it: a wall off the playing area or in the panel's corner, a fill
// seed on a wall or off the area, a fairway that leaks out of its walls, a
// cup or a start that is not on the fairway, a cup too close to a wall, a cup
// that no way wide enough for the ball leads to; each problem marked where
// on the screen it lies. For a source of nine holes read without a fault.
void CheckCourse(const CourseSource& source, CourseProblems& problems);
// The same check of each hole of a source read with HoleCount::kAny (one
// to nine holes), each by its own number: what an editor asks of the holes
// it holds.
void CheckHoles(const CourseSource& source, CourseProblems& problems);

}  // namespace host
