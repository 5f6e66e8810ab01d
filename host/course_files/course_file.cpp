// A course file read, checked and named in one go.
#include "host/course_files/course_file.h"

#include <algorithm>

#include "host/course_files/course_check.h"
#include "host/course_files/course_source.h"

namespace host {
namespace {

bool Faulty(const CourseProblems& problems) {
  return std::any_of(problems.begin(), problems.end(), [](const CourseProblem& p) { return !p.warning; });
}

}  // namespace

std::optional<CheckedCourse> ReadCourse(std::string_view text, CourseProblems& problems) {
  const CourseSource source = ParseCourse(text, problems);
  if (Faulty(problems)) return std::nullopt;
  CheckCourse(source, problems);
  if (Faulty(problems)) return std::nullopt;
  std::shared_ptr<const course::Course> c = MakeCourse(source);
  return CheckedCourse{c, ShortCourseHash(*c), CourseScoreFile(*c)};
}

CheckedCourse BuiltInChecked() {
  const course::Course& builtIn = course::BuiltInCourse();
  // Not ours to delete: the built-in course lives as long as the program.
  // Its score file is the original's by definition (CourseScoreFile): no
  // need to hash its holes twice more to find that out.
  return {std::shared_ptr<const course::Course>(&builtIn, [](const course::Course*) {}), ShortCourseHash(builtIn),
          kOriginalScoreFile};
}

}  // namespace host
