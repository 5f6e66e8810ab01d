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
#include <string>
#include <string_view>

#include "course/course.h"
#include "host/course_files/course_types.h"

namespace host {

// A course file is a few kilobytes; anything far longer (the wrong file, a
// device that never ends) is refused before it is read whole.
inline constexpr std::size_t kMaxCourseBytes = std::size_t{1} << 20;
// What is said of a file longer than kMaxCourseBytes, by the checker and
// the page alike.
std::string CourseTooLong();

// How many holes a text must hold: a course's nine (its name first, holes
// 1 to 9 in order), or any of them, one to nine, as an editor holds a hole
// or a few (a `course` line optional, their numbers rising, gaps allowed).
enum class HoleCount { kNine, kAny };

// Reads a course file's text. Its faults go to `problems`, by line; none
// means the text holds what `count` asks for, every hole complete. A
// leading UTF-8 byte-order mark is passed over.
CourseSource ParseCourse(std::string_view text, CourseProblems& problems, HoleCount count = HoleCount::kNine);

// The holes of a source, as the game plays them.
std::unique_ptr<const course::Course> MakeCourse(const CourseSource& source);

}  // namespace host
