// minibana --check-course FILE: a course file checked as every host checks
// it before playing, and each hole tried with the shot finder.
#pragma once

#include <iosfwd>
#include <string>

namespace app {

// The strokes within which the shot finder must hole each hole; a hole it
// cannot is a warning, not a fault.
inline constexpr int kCheckStrokes = 3;

// Faults go to `err` as FILE:LINE: what, and the status is then 2 (exit
// code kUsage); warnings go there too, and leave the status 0. What the
// shot finder found, and the verdict, go to `out`. The shot finder has
// `strokes` strokes for each hole.
int CheckCourseFile(const std::string& path, std::ostream& out, std::ostream& err, int strokes = kCheckStrokes);

}  // namespace app
