// How the host tells one course from another: a hash of its holes, a name
// fit for a file, and from both the file that keeps its ten best rounds.
#pragma once

#include <string>
#include <string_view>

#include "course/course.h"

namespace host {

// A course's holes as course-file lines, "hole 1" to the ninth "start": the
// text its hash is taken over. The name, comments and layout of a file
// change neither; any change to a hole does.
std::string CourseHolesText(const course::Course& c);
// A whole course file for `c`: its name line and its holes.
std::string CourseFileText(const course::Course& c);
// Eight hex digits that tell one course's holes from another's.
std::string ShortCourseHash(const course::Course& c);
// The course's name as a file name's part: lower-case letters and digits
// joined by '-' ("Long Gallery" gives "long-gallery"; "course" when
// nothing is left).
std::string CourseSlug(std::string_view name);
// Where a course keeps its ten best rounds: kOriginalScoreFile for the
// built-in holes, "<slug>-<hash>.QO" for any other.
inline constexpr char kOriginalScoreFile[] = "GOLF.QO";
std::string CourseScoreFile(const course::Course& c);

}  // namespace host
