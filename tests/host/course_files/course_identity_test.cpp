// A course's identity: its hash follows its holes alone, its score file
// follows the hash, its name gives a slug, and a course written out reads back
// as the same holes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "course/course.h"
#include "course_texts.h"
#include "host/course_files/course_file.h"
#include "host/course_files/course_identity.h"

namespace {

using namespace course_texts;
using host::CourseProblems;

TEST(CourseIdentity, WrittenCourseReadsBackAsTheSameHoles) {
  const std::string text = host::CourseFileText(course::BuiltInCourse());
  CourseProblems problems;
  const auto read = host::ReadCourse(text, problems);
  ASSERT_TRUE(read) << Describe(problems);
  EXPECT_EQ(host::CourseFileText(*read->course), text);
}

TEST(CourseIdentity, HashFollowsTheHolesAlone) {
  CourseProblems problems;
  // Comments, blank lines, spaces between commands and the name change nothing...
  const std::string renamed = Edited(
      Edited(Original(), "course Original", "course   Something Else  # renamed\n\n"),
      "path 600 310 U300L550D100R400D200R162", "path 600 310   U300 L550D100 R400 D200R162");
  const auto same = host::ReadCourse(renamed, problems);
  ASSERT_TRUE(same) << Describe(problems);
  EXPECT_EQ(same->hash, host::BuiltInChecked().hash);
  EXPECT_EQ(same->course->Name(), "Something Else");
  EXPECT_EQ(same->scoreFile, "GOLF.QO");  // the same holes keep the same table
  // ... a hole moved by one pixel is another course, with a table of its own.
  const auto moved = host::ReadCourse(
      Edited(Edited(Original(), "course Original", "course Åsa's Holes"), "start 522 280", "start 521 280"),
      problems);
  ASSERT_TRUE(moved) << Describe(problems);
  EXPECT_NE(moved->hash, same->hash);
  EXPECT_EQ(moved->hash.size(), 8u);
  EXPECT_EQ(moved->scoreFile, "asa-s-holes-" + moved->hash + ".QO");
}

TEST(CourseIdentity, Slugs) {
  const std::pair<const char*, const char*> cases[] = {
      {"Long Gallery", "long-gallery"},
      {"  Åsa's Ö-banor!! ", "asa-s-o-banor"},
      {"ÆBLE straße 9", "aeble-strasse-9"},
      {"日本", "course"},
      {"A very long name that goes on and on and on", "a-very-long-name-that-goes-on-an"},
  };
  for (const auto& [name, slug] : cases) EXPECT_EQ(host::CourseSlug(name), slug) << name;
}

}  // namespace
