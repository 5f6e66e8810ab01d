// The drawing check: a course file whose text reads well but whose holes,
// drawn, could not be played is refused at the right line, in words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_texts.h"
#include "host/course_files/course_file.h"
#include "host/course_files/course_source.h"

namespace {

using namespace course_texts;
using host::CourseProblems;

std::vector<Broken> BrokenDrawings() {
  const std::string o = Original();
  return {
      {"path starting off the area", Edited(o, "path 500 310 U300L150D300R163", "path 620 310 U300L150D300R163"), 0, "path 620", "hole 2: the path starts at (620, 310), off the playing area"},
      {"negative start", Edited(o, "path 600 300 U250L540D100R440D050", "path -600 300 U250L540D100R440D050"), 0, "path -600", "starts at (-600, 300), off the playing area"},
      {"command running off the area", Edited(o, "U150L075D062", "U150L075D062L600"), 0, "D062L600", "the wall covers"},
      {"wall in the panel's corner", Edited(o, "  path 128 128 D056", "  path 128 128 D056\n  path 100 250 R050"), 0, "path 100 250", "in the side panel's corner"},
      {"fill seed on a wall", Edited(o, "fill 576 279\n  cup 100 63", "fill 605 279\n  cup 100 63"), 0, "fill 605", "the fill seed (605, 279) lies on a wall"},
      {"fill seed off the area", Edited(o, "fill 75 125", "fill 5 125"), 0, "fill 5 ", "fill seed (5, 125) is off the playing area"},
      {"leaking fairway", Edited(o, "U300L550D100R400D200R162", "U300L550D100R400D200R100"), 0, "fill 576 279", "the fairway leaks"},
      {"leak into the panel", Edited(o, "U050L075D150R562", "U050L075D150R100"), 0, "fill 75 125", "runs out of its walls into the side panel"},
      {"cup outside the walls", Edited(o, "cup 100 63", "cup 30 30"), 0, "cup 30 30", "hole 1: the cup at (30, 30) is not on the fairway"},
      {"cup on a wall", Edited(o, "cup 100 63", "cup 55 63"), 0, "cup 55 63", "it lies on a wall"},
      {"cup too close to a wall", Edited(o, "cup 100 63", "cup 68 63"), 0, "cup 68 63", "too close to the wall"},
      {"start on a wall", Edited(o, "start 522 280", "start 600 280"), 0, "start 600 280", "covers (601, 280), a wall"},
      {"negative start point", Edited(o, "start 522 280", "start -5 280"), 0, "start -5 280", "not on the fairway"},
      {"start on the cup", Edited(o, "start 430 280\n\nhole 3", "start 425 55\n\nhole 3"), 0, "start 425 55", "lies on the cup"},
      {"cup the ball cannot reach", Edited(o, "path 500 170 L100", "path 500 170 L130"), 0, "cup 430 60", "hole 2: the cup at (430, 60) cannot be reached"},
  };
}

TEST(CourseCheck, BrokenDrawingsAreRefusedAtTheirLine) {
  const std::vector<Broken> broken = BrokenDrawings();
  // Each text reads without a fault: what is wrong is found by drawing it.
  for (const Broken& b : broken) {
    CourseProblems problems;
    const host::CourseSource source = host::ParseCourse(b.text, problems);
    EXPECT_TRUE(problems.empty()) << b.what << "\n" << Describe(problems);
    EXPECT_EQ(source.holes.size(), static_cast<std::size_t>(course::kHoleCount)) << b.what;
  }
  ExpectRefusedAtTheirLine(broken);
}

}  // namespace
