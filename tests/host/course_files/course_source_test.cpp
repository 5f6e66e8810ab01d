// Reading a course file's text: every fault of the text itself is refused at
// the right line, in words, and many are told together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_texts.h"
#include "host/course_files/course_file.h"
#include "host/course_files/course_source.h"

namespace {

using namespace course_texts;
using host::CourseProblems;

// Each row holds a label, the faulty text, the line of the fault and words its message must
// contain. Where the line is given as 0, the fourth entry is a piece of the text that picks the
// line out instead, so these rows keep working when lines are added to the original course above
// them.
std::vector<Broken> BrokenTexts() {
  const std::string o = Original();
  // Four characters a command make 40000 in all, the length the last row expects to be told.
  std::string tenThousand;
  for (int i = 0; i < 10000; ++i) tenThousand += "U001";
  // Whole commands cannot make exactly 255 characters: 63 of them give 252 and 64 give 256, so
  // this is the shortest run of good commands that is over the limit.
  std::string longest;  // 64 commands, one character too many
  for (int i = 0; i < 64; ++i) longest += "D000";
  // The cut falls right before the heading of hole 9, which leaves hole 8's start line as the last
  // one. A wrong number of holes is reported there, at the end of the text.
  const std::string eight = o.substr(0, o.find("hole 9"));
  // The binary row passes its length, 9 characters of "course X\n" and 3 more, because a string
  // built from the bare literal would end at the NUL byte and lose the fault.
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
      {"bad command", Edited(o, "U300L550D100R400D200R162", "U38K300Y912F485N624N511"), 0, "U30L550", "'U38K300Y912F485N624N511' is not a run of commands"},
      {"lower-case command", Edited(o, "path 500 170 L100", "path 500 170 l100"), 0, "l100", "not a run of commands"},
      {"command string over 255", Edited(o, "path 350 220 R100", "path 350 220 " + longest), 0, longest, "256 characters long: a path holds at most 255"},
      {"path of 10,000 commands", Edited(o, "path 350 220 R100", "path 350 220 " + tenThousand), 0, "U001U001", "40000 characters long"},
  };
}

TEST(CourseSource, BrokenTextsAreRefusedAtTheirLine) { ExpectRefusedAtTheirLine(BrokenTexts()); }

TEST(CourseSource, ManyFaultsAreToldTogetherInLineOrder) {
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

TEST(CourseSource, AByteOrderMarkIsPassedOver) {
  const std::string bom = "\xEF\xBB\xBF";
  // Both ways of reading must pass over the mark, since a text of single holes may begin with it
  // as well as a whole course.
  for (const host::HoleCount count : {host::HoleCount::kNine, host::HoleCount::kAny}) {
    // A good text with it reads the same as without it.
    CourseProblems problems;
    const host::CourseSource source = host::ParseCourse(bom + Original(), problems, count);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    EXPECT_EQ(source.holes.size(), 9u);
    // A fault is said at the same line, in the same words.
    const std::string broken = Edited(Original(), "fill 576 279", "fill 576");
    CourseProblems without, with;
    host::ParseCourse(broken, without, count);
    host::ParseCourse(bom + broken, with, count);
    EXPECT_EQ(Describe(with), Describe(without));
    // Two empty lists would also compare equal, so the count makes sure that the fault was found
    // at all.
    EXPECT_EQ(with.size(), 1u);
  }
  // Only first: anywhere else it is what it always was, no text.
  CourseProblems problems;
  host::ParseCourse("course X\n" + bom + "hole 1\n", problems);
  // Stops the test here if nothing was reported, as reading problems[0] from an empty vector is
  // undefined.
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0].line, 2);
}

TEST(CourseSource, TooLongIsSaidAsThePageSaysIt) {
  CourseProblems problems;
  // One byte past the limit is refused for its length alone: the text is a single comment line,
  // which holds no other fault than being empty.
  host::ParseCourse(std::string(host::kMaxCourseBytes + 1, '#'), problems);
  EXPECT_EQ(Describe(problems), "c:1: " + host::CourseTooLong() + "\n");
  EXPECT_NE(host::CourseTooLong().find("1 MiB"), std::string::npos);
  // At the limit it is read as a text.
  problems.clear();
  // The limit itself is allowed. The same filler now gets the message for an empty file, which
  // shows that the text was read and not turned away for its length.
  host::ParseCourse(std::string(host::kMaxCourseBytes, '#'), problems);
  EXPECT_EQ(Describe(problems), "c:1: the file is empty: a course file names its course and holds nine holes\n");
}

TEST(CourseSource, AnyHolesAreReadByTheirNumbers) {
  const std::string hole = "  path 500 310 U300L150D300R163\n  fill 380 300\n  cup 430 60\n  start 425 280\n";
  struct Case {
    const char* what;
    std::string text;
    std::vector<int> numbers;  // of the holes read
    std::string said;          // the problems, "" for none
  };
  // A heading with a bad number still opens a hole, numbered one after the last or 1 if it is the
  // first, so its lines raise no further faults: 5 then 3 is read as 5 and 6, and "hole 10" alone
  // as 1. After hole 9 there is no number left, and the extra hole is dropped with a single
  // message.
  const Case cases[] = {
      {"hole 4 alone", "hole 4\n" + hole, {4}, ""},
      {"with a name", "course Mine\nhole 1\n" + hole, {1}, ""},
      {"gaps between", "hole 2\n" + hole + "hole 5\n" + hole + "hole 9\n" + hole, {2, 5, 9}, ""},
      {"falling", "hole 5\n" + hole + "hole 3\n" + hole, {5, 6},
       "c:6: hole 3 after hole 5: number the holes in rising order\n"},
      {"the same twice", "hole 5\n" + hole + "hole 5\n" + hole, {5, 6},
       "c:6: hole 5 after hole 5: number the holes in rising order\n"},
      {"hole 0", "hole 0\n" + hole, {1}, "c:1: there is no hole '0': the holes are numbered 1 to 9\n"},
      {"hole 10", "hole 10\n" + hole, {1}, "c:1: there is no hole '10': the holes are numbered 1 to 9\n"},
      {"after hole 9", "hole 9\n" + hole + "hole 9\n" + hole, {9},
       "c:6: a hole after hole 9: a course has nine\n"},
      {"no number", "hole\n" + hole, {1}, "c:1: write 'hole N': the word and the hole's number, 1 to 9\n"},
      {"incomplete", "hole 3\n  path 500 310 U300\n", {3},
       "c:1: hole 3 has no fill seed: add 'fill X Y'\nc:1: hole 3 has no cup: add 'cup X Y'\n"
       "c:1: hole 3 has no start: add 'start X Y'\n"},
      {"nothing", "# only a comment\n", {}, "c:1: no hole: write 'hole N' (1 to 9) and its lines\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CourseProblems problems;
    const host::CourseSource source = host::ParseCourse(c.text, problems, host::HoleCount::kAny);
    // The whole description is compared, so a problem too many fails as surely as a missing one,
    // and "" demands that there be none.
    EXPECT_EQ(Describe(problems), c.said);
    std::vector<int> numbers;
    // The numbers are checked for faulty texts too, because the holes are returned along with the
    // problems.
    for (const auto& h : source.holes) numbers.push_back(h.number);
    EXPECT_EQ(numbers, c.numbers);
  }
  // Read as a course, the same single hole is refused as one.
  CourseProblems problems;
  host::ParseCourse("hole 4\n" + hole, problems);
  EXPECT_EQ(Describe(problems),
            "c:1: the course's name comes first: begin the file with a line 'course NAME'\n"
            "c:1: this should be hole 1, not '4': number the holes 1 to 9 in order\n"
            "c:5: the course has 1 hole: a course has nine\n");
}

}  // namespace
