// What reading a course file yields: the course as its file gives it, line by
// line, and the problems found in it, each at its line. The parser
// (course_source.h) fills them, the drawing check (course_check.h) adds to
// the problems, and every host says them the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/course.h"

namespace host {

// A box on the game's screen: pixels x .. x+w-1, y .. y+h-1.
struct CourseMark {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const CourseMark&, const CourseMark&) = default;
};

// One thing wrong with a course file, at its line (1 for the first).
struct CourseProblem {
  int line = 1;
  std::string what;
  bool warning = false;  // the course can be played all the same
  // Where on the screen the fault lies, for a problem the drawing check
  // finds (a gap in the walls, a cup, a stray wall pixel, ...). Not said in
  // the words' text; an editor shows it.
  std::optional<CourseMark> mark = std::nullopt;
  friend bool operator==(const CourseProblem&, const CourseProblem&) = default;
};
using CourseProblems = std::vector<CourseProblem>;

// A course as its file gives it, with the line of every part.
struct CourseSource {
  struct Hole {
    int line = 0;  // its "hole N" line
    int number = 0;  // 1..9: its place in a round
    course::HoleData data;
    std::vector<int> wallLines;
    int seedLine = 0, cupLine = 0, ballLine = 0;
  };
  std::string name;
  int nameLine = 0;
  // Nine, numbered 1 to 9, when the text was read as a course without a
  // fault; read as any holes (HoleCount::kAny), one to nine, rising.
  std::vector<Hole> holes;
};

// "FILE:LINE: what" for each problem, a line each ("warning: " before a
// warning's words).
inline std::string FormatCourseProblems(std::string_view fileName, const CourseProblems& problems) {
  std::string out;
  for (const CourseProblem& p : problems)
    out += std::string(fileName) + ":" + std::to_string(p.line) + ": " + (p.warning ? "warning: " : "") + p.what + "\n";
  return out;
}

}  // namespace host
