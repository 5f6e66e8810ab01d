// The course file's parser and checker with any bytes: no crash, no hang, a
// line for every problem within the text, and a course that passes can be
// played: its holes drawn, and written out it reads back as the same holes.
// The same bytes read as holes alone (an editor's), where they hold no
// course line: the holes numbered 1 to 9 and rising, and every problem of
// their check at a line of the text and marked on the screen.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "course/course.h"
#include "host/course_files/course_check.h"
#include "host/course_files/course_file.h"
#include "host/course_files/course_identity.h"
#include "host/course_files/course_source.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "course file: %s %s\n", what, detail.c_str());
  std::abort();
}

void CheckLines(const host::CourseProblems& problems, int lines) {
  for (const host::CourseProblem& p : problems) {
    if (p.line < 1 || p.line > lines) Fail("a problem outside the text, at line", std::to_string(p.line));
    if (p.what.empty()) Fail("a problem without words at line", std::to_string(p.line));
  }
}

// The text read as holes alone and checked as an editor checks them.
void HolesAlone(std::string_view text, int lines) {
  host::CourseProblems problems;
  const host::CourseSource source = host::ParseCourse(text, problems, host::HoleCount::kAny);
  CheckLines(problems, lines);
  int before = 0;
  for (const host::CourseSource::Hole& h : source.holes) {
    if (h.number <= before || h.number > course::kHoleCount) Fail("a hole numbered", std::to_string(h.number));
    before = h.number;
  }
  if (!problems.empty()) return;
  if (source.holes.empty()) Fail("no hole, and not a word said");
  host::CheckHoles(source, problems);
  CheckLines(problems, lines);
  for (const host::CourseProblem& p : problems) {
    if (!p.mark) Fail("a hole's problem without a mark:", p.what);
    const host::CourseMark m = *p.mark;
    if (m.x < 0 || m.y < 0 || m.w < 1 || m.h < 1 || m.x + m.w > platform::kScreenWidth ||
        m.y + m.h > platform::kScreenHeight)
      Fail("a mark off the screen:", p.what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  // Holes alone on the inputs that name no course: a course's text would
  // only be drawn twice over.
  if (text.find("course") == std::string_view::npos) HolesAlone(text, lines);

  host::CourseProblems problems;
  const std::optional<host::CheckedCourse> course = host::ReadCourse(text, problems);
  CheckLines(problems, lines);
  if (!course) {
    if (problems.empty()) Fail("refused without a word");
    return 0;
  }
  if (!problems.empty()) Fail("played with a fault:", problems.front().what);

  // Written out, the course reads back as the same holes.
  const std::string written = host::CourseFileText(*course->course);
  host::CourseProblems again;
  const auto reread = host::ReadCourse(written, again);
  if (!reread) Fail("its own text is refused:", host::FormatCourseProblems("written", again));
  if (reread->hash != course->hash || host::CourseHolesText(*reread->course) != host::CourseHolesText(*course->course))
    Fail("its own text reads as other holes");

  // Every hole drawn as the game draws it, its ball on the course.
  for (int hole = 1; hole <= course::kHoleCount; ++hole) {
    game::GameState s;
    s.Course = course->course.get();
    platform::Graphics gfx;
    course::DrawHole(s, gfx, hole);
    const course::HoleMap* map = course->course->MapOfHole(hole);
    if (map->BeyondWalls(s.BallX + 5, s.BallY + 5))
      Fail("a ball starting beyond the walls of hole", std::to_string(hole));
  }
  return 0;
}
