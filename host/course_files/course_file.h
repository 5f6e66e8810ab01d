// A course file, the whole way: its text parsed (course_source.h), its holes
// checked as drawn (course_check.h) and the course named (course_identity.h),
// handed to the game as a course::Course. The game never sees the file;
// every host reads it through here, by the same rules.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "course/course.h"
#include "host/course_files/course_identity.h"
#include "host/course_files/course_types.h"

namespace host {

// A course ready to be played: what the game is handed, and how the host
// tells it from others.
struct CheckedCourse {
  std::shared_ptr<const course::Course> course;
  std::string hash;       // ShortCourseHash
  std::string scoreFile;  // CourseScoreFile
};

// The whole way from a course file's text to a playable course: parsed,
// checked (without the shot finder, which takes seconds). Nothing, with the
// problems, when it cannot be played; warnings never stop it.
std::optional<CheckedCourse> ReadCourse(std::string_view text, CourseProblems& problems);
// Hole `hole` of a course file's text played alone (game::PlayOneHole): the
// text holds that hole and maybe others, not necessarily nine, each read
// and checked as any hole of a course is. The course handed to the game has
// the hole in every place, so that it plays by its own number. Nothing,
// with the problems, when it cannot be played.
std::optional<CheckedCourse> ReadHole(std::string_view text, int hole, CourseProblems& problems);
// The built-in course, as a CheckedCourse.
CheckedCourse BuiltInChecked();

}  // namespace host
