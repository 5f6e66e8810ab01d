// A course file read, checked and named in one go.
#include "host/course_files/course_file.h"

#include <algorithm>
#include <array>
#include <string>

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

std::optional<CheckedCourse> ReadHole(std::string_view text, int hole, CourseProblems& problems) {
  const CourseSource source = ParseCourse(text, problems, HoleCount::kAny);
  if (Faulty(problems)) return std::nullopt;
  const auto it = std::find_if(source.holes.begin(), source.holes.end(),
                               [&](const CourseSource::Hole& h) { return h.number == hole; });
  if (it == source.holes.end()) {
    problems.push_back({1, "there is no hole " + std::to_string(hole) + " in it to play"});
    return std::nullopt;
  }
  CourseSource one;
  one.name = source.name;
  one.nameLine = source.nameLine;
  one.holes = {*it};
  CheckHoles(one, problems);
  if (Faulty(problems)) return std::nullopt;
  std::array<course::HoleData, course::kHoleCount> holes;
  holes.fill(it->data);
  std::shared_ptr<const course::Course> c = course::MakeCourse(source.name, holes);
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
