// Course files: nine holes written as text by a person (docs/courses.md),
// read, checked and handed to the game as a course::Course. The game never
// sees the file; every host reads it through here, by the same rules.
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

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "course/course.h"

namespace host {

// A course file is a few kilobytes; anything far longer (the wrong file, a
// device that never ends) is refused before it is read whole.
inline constexpr std::size_t kMaxCourseBytes = std::size_t{1} << 20;

// Where every pixel of a course must lie: the area the wipe between holes
// clears, less the side panel's corner.
inline constexpr int kAreaLeft = 24, kAreaRight = 612, kAreaTop = 10, kAreaBottom = 341;
inline constexpr int kPanelRight = 278, kPanelTop = 214;

// One thing wrong with a course file, at its line (1 for the first).
struct CourseProblem {
  int line = 1;
  std::string what;
  bool warning = false;  // the course can be played all the same
  friend bool operator==(const CourseProblem&, const CourseProblem&) = default;
};
using CourseProblems = std::vector<CourseProblem>;

// A course as its file gives it, with the line of every part.
struct CourseSource {
  struct Hole {
    int line = 0;  // its "hole N" line
    course::HoleData data;
    std::vector<int> wallLines;
    int seedLine = 0, cupLine = 0, ballLine = 0;
  };
  std::string name;
  int nameLine = 0;
  std::vector<Hole> holes;  // nine when the text was read without a fault
};

// Reads a course file's text. Its faults go to `problems`, by line; none
// means the course holds a name and nine complete holes.
CourseSource ParseCourse(std::string_view text, CourseProblems& problems);

// Draws every hole as the game would and adds to `problems` what would
// spoil it: a wall off the playing area or in the panel's corner, a fill
// seed on a wall or off the area, a fairway that leaks out of its walls, a
// cup or a start that is not on the fairway, a cup too close to a wall, a cup
// that no way wide enough for the ball leads to. For a source read without
// a fault.
void CheckCourse(const CourseSource& source, CourseProblems& problems);

// The holes of a source, as the game plays them.
std::unique_ptr<const course::Course> MakeCourse(const CourseSource& source);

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
// The built-in course, as a CheckedCourse.
CheckedCourse BuiltInChecked();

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

// "FILE:LINE: what" for each problem, a line each ("warning: " before a
// warning's words).
std::string FormatCourseProblems(std::string_view fileName, const CourseProblems& problems);

}  // namespace host
