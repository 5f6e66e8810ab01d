// Course files: the original course written as one is the built-in table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "course/course.h"
#include "course_texts.h"
#include "host/course_files/course_file.h"
#include "host/course_files/course_identity.h"

namespace {

using namespace course_texts;
using host::CourseProblems;

// The two courses are compared first as text, hash and score file name, then hole by hole as
// drawn, so a hole that reads alike but draws differently still fails.
TEST(CourseFile, OriginalIsTheBuiltInTable) {
  CourseProblems problems;
  const auto read = host::ReadCourse(Original(), problems);
  ASSERT_TRUE(read) << Describe(problems);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
  const course::Course& file = *read->course;
  const course::Course& builtIn = course::BuiltInCourse();
  EXPECT_EQ(file.Name(), "Original");
  EXPECT_EQ(host::CourseHolesText(file), host::CourseHolesText(builtIn));
  EXPECT_EQ(read->hash, host::BuiltInChecked().hash);
  EXPECT_EQ(read->scoreFile, "GOLF.QO");
  // Every hole's pixels, and where the ball starts.
  for (int hole = 1; hole <= course::kHoleCount; ++hole) {
    SCOPED_TRACE("hole " + std::to_string(hole));
    game::GameState a, b;
    // Only b gets the parsed course; a draws whatever a new GameState holds. The pointer leads
    // into what read owns, so read has to outlive b.
    b.Course = &file;
    platform::Graphics ga, gb;
    course::DrawHole(a, ga, hole);
    course::DrawHole(b, gb, hole);
    EXPECT_TRUE(std::ranges::equal(ga.Pixels(), gb.Pixels()));
    EXPECT_EQ(std::pair(a.BallX, a.BallY), std::pair(b.BallX, b.BallY));
  }
}

}  // namespace
