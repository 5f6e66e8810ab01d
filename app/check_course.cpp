/*
 * Takes a course file through stages: read the text, parse it, check the parsed source, build a
 * course from it, then search each hole for a way into the cup. One problem list is shared by the
 * stages. An entry made before the course is built ends the run with kUsage; a hole the search
 * cannot finish only adds an entry, and the status stays kOk.
 */
#include "app/check_course.h"

#include <ostream>

#include "host/course_files/course_check.h"
#include "host/course_files/course_identity.h"
#include "host/course_files/course_source.h"
#include "host/run/exit_codes.h"
#include "host/run/run_session.h"
#include "host/course_files/shot_finder.h"

namespace app {


int CheckCourseFile(const std::string& path, std::ostream& out, std::ostream& err, int strokes) {
  const std::optional<std::string> text = host::ReadCourseText(path, err);
  if (!text) return host::exit_code::kUsage;
  host::CourseProblems problems;
  const host::CourseSource source = host::ParseCourse(*text, problems);
  // The second pass needs a source that parsed without problems, so it is skipped once parsing has
  // reported one.
  if (problems.empty()) host::CheckCourse(source, problems);
  if (!problems.empty()) {
    err << host::FormatCourseProblems(path, problems);
    err << "minibana: the course " << path << " cannot be played\n";
    return host::exit_code::kUsage;
  }
  const std::shared_ptr<const course::Course> played = host::MakeCourse(source);
  host::ShotSearch search;
  search.depth = strokes;
  search.beam = 4;
  for (int hole = 1; hole <= course::kHoleCount; ++hole) {
    const auto shots = host::FindShots(*played, hole, search);
    if (shots) {
      out << path << ": hole " << hole << ": the shot finder holes it in " << shots->size()
          << (shots->size() == 1 ? " stroke\n" : " strokes\n");
    } else {
      // Holes count from 1 but the list from 0: hole 9 takes its line from index 8.
      problems.push_back({source.holes[static_cast<std::size_t>(hole - 1)].line,
                          "hole " + std::to_string(hole) + ": the shot finder found no way into the cup within " +
                              std::to_string(strokes) + (strokes == 1 ? " stroke" : " strokes") +
                              "; make sure a player can hole it",
                          true, std::nullopt});
    }
  }
  err << host::FormatCourseProblems(path, problems);
  out << path << ": \"" << played->Name() << "\" can be played: nine holes, course " << host::ShortCourseHash(*played)
      << ", its scores in " << host::CourseScoreFile(*played) << "\n";
  return host::exit_code::kOk;
}

}  // namespace app
