// Course files: the original course written as one is the built-in table,
// and every broken course is refused at the right line, in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "course/course.h"
#include "host/course_files/course_file.h"

namespace {

using host::CourseProblems;

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

std::string Original() {
  static const std::string text = ReadFile(MINIBANA_SOURCE_DIR "/courses/original.course");
  return text;
}

// `text` with its first `from` replaced by `to` (which must be there).
std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

int LineOf(const std::string& text, const std::string& what) {
  const auto at = text.find(what);
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

std::string Describe(const CourseProblems& problems) { return host::FormatCourseProblems("c", problems); }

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
    b.Course = &file;
    platform::Graphics ga, gb;
    course::DrawHole(a, ga, hole);
    course::DrawHole(b, gb, hole);
    EXPECT_TRUE(std::ranges::equal(ga.Pixels(), gb.Pixels()));
    EXPECT_EQ(std::pair(a.BallX, a.BallY), std::pair(b.BallX, b.BallY));
  }
}

TEST(CourseFile, WrittenCourseReadsBackAsTheSameHoles) {
  const std::string text = host::CourseFileText(course::BuiltInCourse());
  CourseProblems problems;
  const auto read = host::ReadCourse(text, problems);
  ASSERT_TRUE(read) << Describe(problems);
  EXPECT_EQ(host::CourseFileText(*read->course), text);
}

TEST(CourseFile, HashFollowsTheHolesAlone) {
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

TEST(CourseFile, Slugs) {
  const std::pair<const char*, const char*> cases[] = {
      {"Long Gallery", "long-gallery"},
      {"  Åsa's Ö-banor!! ", "asa-s-o-banor"},
      {"ÆBLE straße 9", "aeble-strasse-9"},
      {"日本", "course"},
      {"A very long name that goes on and on and on", "a-very-long-name-that-goes-on-an"},
  };
  for (const auto& [name, slug] : cases) EXPECT_EQ(host::CourseSlug(name), slug) << name;
}

struct Broken {
  const char* what;
  std::string text;
  int line;         // 0: the line of `at` in the text
  std::string at;   // where the problem is said, found in the text
  std::string says;  // part of the message
};

std::vector<Broken> BrokenCourses() {
  const std::string o = Original();
  std::string tenThousand;
  for (int i = 0; i < 10000; ++i) tenThousand += "U001";
  std::string longest;  // 64 commands, one character too many
  for (int i = 0; i < 64; ++i) longest += "D000";
  const std::string eight = o.substr(0, o.find("hole 9"));
  return {
      {"empty", "", 1, "", "the file is empty"},
      {"only comments", "# nothing here\n\n", 1, "", "the file is empty"},
      {"binary", std::string("course X\n\x00\x01\x02", 12), 2, "", "NUL byte"},
      {"not UTF-8", "course X\nhole 1 \xff\xfe\n", 2, "", "0xFF is not UTF-8"},
      {"control character", "course X\x07\n", 1, "", "control character 0x07"},
      {"10 MB of text", std::string(10 << 20, 'a'), 1, "", "far longer than a course"},
      {"no name line", Edited(o, "course Original", ""), 0, "hole 1 ", "the course's name comes first"},
      {"nameless", Edited(o, "course Original", "course   "), 0, "course   ", "has no name"},
      {"two names", Edited(o, "hole 9", "course Again\nhole 9"), 0, "course Again", "a second 'course' line"},
      {"eight holes", eight, 0, "start 85 100", "the course has 8 holes"},
      {"ten holes", o + "hole 10\n  path 600 310 U300\n", 0, "hole 10", "a tenth hole"},
      {"holes out of order", Edited(o, "hole 3 ", "hole 4 "), 0, "hole 4 ", "should be hole 3"},
      {"unknown word", Edited(o, "  fill 380 300", "  flil 380 300"), 0, "flil", "unknown word 'flil'"},
      {"path before a hole", Edited(o, "hole 1 ", "path 1 2 U001\nhole 1 "), 0, "path 1 2", "before the first 'hole'"},
      {"hole without a cup", Edited(o, "  cup 430 60\n  start 426 280", "  start 426 280"), 0, "hole 6 ", "hole 6 has no cup"},
      {"two cups", Edited(o, "  cup 100 63\n", "  cup 100 63\n  cup 101 63\n"), 0, "cup 101", "a second 'cup' line"},
      {"fill with one number", Edited(o, "fill 576 279", "fill 576"), 0, "fill 576", "write 'fill X Y'"},
      {"not a number", Edited(o, "cup 100 63", "cup 100 6x3"), 0, "cup 100 6x3", "y '6x3' is not a whole number"},
      {"huge number", Edited(o, "cup 100 63", "cup 100000000000000000000 63"), 0, "cup 1000", "is far off the screen"},
      {"bad command", Edited(o, "U300L550D100R400D200R162", "U30L550D100R400D200R162"), 0, "U30L550", "'U30L550D100R400D200R162' is not a run of commands"},
      {"lower-case command", Edited(o, "path 500 170 L100", "path 500 170 l100"), 0, "l100", "not a run of commands"},
      {"command string over 255", Edited(o, "path 350 220 R100", "path 350 220 " + longest), 0, longest, "256 characters long: a path holds at most 255"},
      {"path of 10,000 commands", Edited(o, "path 350 220 R100", "path 350 220 " + tenThousand), 0, "U001U001", "40000 characters long"},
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

TEST(CourseFile, BrokenCoursesAreRefusedAtTheirLine) {
  for (const Broken& b : BrokenCourses()) {
    SCOPED_TRACE(b.what);
    CourseProblems problems;
    EXPECT_FALSE(host::ReadCourse(b.text, problems));
    ASSERT_FALSE(problems.empty());
    const int line = b.line != 0 ? b.line : LineOf(b.text, b.at);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const auto& p) { return p.line == line && p.what.find(b.says) != std::string::npos; }))
        << "expected at line " << line << ": " << b.says << "\n" << Describe(problems);
  }
}

TEST(CourseFile, ManyFaultsAreToldTogetherInLineOrder) {
  const std::string text = "course X\nhole 1\n  path 1 2 3\n  flil 1 2\nhole 2\n";
  CourseProblems problems;
  EXPECT_FALSE(host::ReadCourse(text, problems));
  EXPECT_EQ(Describe(problems),
            "c:2: hole 1 has no fill seed: add 'fill X Y'\n"
            "c:2: hole 1 has no cup: add 'cup X Y'\n"
            "c:2: hole 1 has no start: add 'start X Y'\n"
            "c:3: '3' is not a run of commands: each is U, D, L or R and three digits, as U300L150\n"
            "c:4: unknown word 'flil': a line is course, hole, path, fill, cup or start\n"
            "c:5: hole 2 has no walls: add 'path X Y COMMANDS'\n"
            "c:5: hole 2 has no fill seed: add 'fill X Y'\n"
            "c:5: hole 2 has no cup: add 'cup X Y'\n"
            "c:5: hole 2 has no start: add 'start X Y'\n"
            "c:5: the course has 2 holes: a course has nine\n");
}

}  // namespace
