// Course files: nine holes written as text by a person (docs/courses.md),
// read line by line into a CourseSource. What the holes look like once drawn
// is the check's business (course_check.h); this is the text alone.
//
//   course Long Gallery        # the name, shown outside the game's picture
//   hole 1
//     path 600 310 U300L550D100R400D200R162   # DrawPath(x, y, commands)
//     fill 576 279             # the fairway fill's seed
//     cup 100 63               # the cup's centre
//     start 522 280            # the ball's start, the top-left of its image
//   hole 2
//     ...
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "course/course.h"
#include "host/course_files/course_types.h"

namespace host {

// A course file is a few kilobytes; anything far longer (the wrong file, a
// device that never ends) is refused before it is read whole.
inline constexpr std::size_t kMaxCourseBytes = std::size_t{1} << 20;

// Reads a course file's text. Its faults go to `problems`, by line; none
// means the course holds a name and nine complete holes.
CourseSource ParseCourse(std::string_view text, CourseProblems& problems);

// The holes of a source, as the game plays them.
std::unique_ptr<const course::Course> MakeCourse(const CourseSource& source);

}  // namespace host
