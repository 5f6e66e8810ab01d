// The drawing check: a course file whose text reads well but whose holes,
// drawn, could not be played is refused at the right line, in words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/course.h"
#include "course_texts.h"
#include "host/course_files/course_check.h"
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

// ---- Holes read alone, the gap a leak runs through, and where faults lie ----

// Two Posts' hole (docs/courses.md's worked example): a box inside x
// 361-500, y 22-309, with a post in it.
std::string TwoPosts(int number, const std::string& box = "path 500 310 U300L150D300R163",
                     const std::string& more = "path 424 160 D011", const std::string& cup = "cup 430 60") {
  return "hole " + std::to_string(number) + "\n  " + box + "\n  " + more + "\n  fill 380 300\n  " + cup +
         "\n  start 425 280\n";
}

// The problems of a text of any holes, read and checked as an editor does.
CourseProblems CheckedHoles(const std::string& text) {
  CourseProblems problems;
  const host::CourseSource source = host::ParseCourse(text, problems, host::HoleCount::kAny);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
  if (problems.empty()) host::CheckHoles(source, problems);
  return problems;
}

// Whether the fill from `seed` runs off the area, with the walls of
// `walls` drawn and the pixels of `closed` made walls too.
bool Leaks(const std::vector<course::WallData>& walls, course::Point seed, const host::CourseMark& closed) {
  platform::Graphics g;
  game::GameState s;
  course::SetWallThickness(s, course::kCourseWallThickness);
  g.SetColor(course::kWallColour);
  for (const course::WallData& w : walls) course::DrawPath(s, g, w.X, w.Y, w.Commands);
  for (int y = closed.y; y < closed.y + closed.h; ++y)
    for (int x = closed.x; x < closed.x + closed.w; ++x) {
      EXPECT_NE(g.GetPixel(x, y), course::kWallColour) << "the gap holds a wall pixel at " << x << ", " << y;
      g.PutPixel(x, y, course::kWallColour);
    }
  g.SetFillStyle(platform::FillPattern::Solid, platform::colour::kGreen);
  g.FloodFill(seed.X, seed.Y, course::kWallColour);
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const bool area = x >= host::kAreaLeft && x <= host::kAreaRight && y >= host::kAreaTop &&
                        y <= host::kAreaBottom && !(x <= host::kPanelRight && y >= host::kPanelTop);
      if (!area && g.GetPixel(x, y) == platform::colour::kGreen) return true;
    }
  return false;
}

TEST(CourseCheck, ALeakNamesTheGapItRunsThrough) {
  struct Case {
    const char* what;
    std::string box, more;
    host::CourseMark gap;  // x, y, w, h
    int wide;
  };
  const Case cases[] = {
      // The box's closing command 13 short: the bottom bar stops a pixel
      // before the right wall, whose foot is the bottom bar's top row.
      {"the worked example's open corner", "path 500 310 U300L150D300R150", "path 424 160 D011", {500, 310, 1, 1}, 1},
      // A box drawn R, U, L, D with the lengths of a closed outline but in
      // the wrong order: the U starts a pixel right of the R's end.
      {"a one-pixel slit after R then U", "path 349 310 R151U300L151D300", "path 424 160 D011", {501, 311, 1, 1}, 1},
      // The right wall in two pieces, 4 pixels apart, through its 12 pixels.
      {"a gap in the middle of a wall", "path 500 9 L150D300R151", "path 500 310 U140\n  path 501 9 D155",
       {501, 166, 12, 4}, 4},
      // The same gap behind a post: the way to it runs down a channel of 3
      // pixels beside the post, narrower than the gap, but the fill goes
      // round the post either way.
      {"a gap behind a post", "path 500 9 L150D300R151", "path 500 310 U140\n  path 501 9 D155\n  path 486 149 D035",
       {501, 166, 12, 4}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = TwoPosts(4, c.box, c.more);
    CourseProblems problems = CheckedHoles(text);
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    const host::CourseProblem& p = problems[0];
    EXPECT_EQ(p.line, LineOf(text, "fill 380 300"));
    ASSERT_TRUE(p.mark);
    EXPECT_EQ(*p.mark, c.gap) << p.what;
    EXPECT_NE(p.what.find("hole 4: the fairway leaks out of its walls through a gap at "), std::string::npos) << p.what;
    EXPECT_NE(p.what.find(", " + std::to_string(c.wide) + (c.wide == 1 ? " pixel wide" : " pixels wide")),
              std::string::npos)
        << p.what;
    // The gap is the real one: open, and closing it holds the fill.
    CourseProblems none;
    const host::CourseSource source = host::ParseCourse(text, none, host::HoleCount::kAny);
    EXPECT_FALSE(Leaks(source.holes[0].data.Walls, {380, 300}, *p.mark));
  }
}

TEST(CourseCheck, TheWorkedExampleSaysWhatTheDocumentationSays) {
  std::string text = "# Two Posts: a course in the making.\ncourse Two Posts\n";
  for (int hole = 1; hole <= course::kHoleCount; ++hole) {
    text += "\n";
    text += hole == 3   ? TwoPosts(hole, "path 500 310 U300L150D300R163", "path 424 160 D011", "cup 368 30")
            : hole == 4 ? TwoPosts(hole, "path 500 310 U300L150D300R150")
                        : TwoPosts(hole);
  }
  CourseProblems problems;
  EXPECT_FALSE(host::ReadCourse(text, problems));
  EXPECT_EQ(host::FormatCourseProblems("two-posts.course", problems),
            "two-posts.course:22: hole 3: the cup at (368, 30) is too close to the wall at (360, 28) to be reached: "
            "keep its centre 9 pixels from every wall\n"
            "two-posts.course:28: hole 4: the fairway leaks out of its walls through a gap at (500, 310), 1 pixel "
            "wide: close it\n");
}

TEST(CourseCheck, TheBallNeedsAWayElevenPixelsWide) {
  // A bar across the box from its left wall, leaving a way of `wide`
  // pixels at the right, between the bar's end and the right wall.
  const auto withWay = [](int wide) {
    return TwoPosts(1, "path 500 310 U300L150D300R163", "path 361 159 R" + std::to_string(139 - wide));
  };
  EXPECT_EQ(Describe(CheckedHoles(withWay(11))), "");
  const CourseProblems problems = CheckedHoles(withWay(10));
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  EXPECT_NE(problems[0].what.find("hole 1: the cup at (430, 60) cannot be reached from the start: the way is too "
                                  "narrow for the ball at "),
            std::string::npos)
      << problems[0].what;
  EXPECT_NE(problems[0].what.find(": it needs 11 pixels between the walls"), std::string::npos);
  // The narrow place: in the way past the bar (x 491-500, y 160-171).
  ASSERT_TRUE(problems[0].mark);
  const host::CourseMark m = *problems[0].mark;
  EXPECT_GE(m.x, 491);
  EXPECT_LE(m.x + m.w - 1, 500);
  EXPECT_GE(m.y + m.h - 1, 160);
  EXPECT_LE(m.y, 171);
}

TEST(CourseCheck, EveryDrawingProblemIsMarkedWhereItLies) {
  const std::string o = Original();
  struct Case {
    const char* what;
    std::string text;
    host::CourseMark mark;
  };
  const Case cases[] = {
      {"wall in the panel's corner", Edited(o, "  path 128 128 D056", "  path 128 128 D056\n  path 100 250 R050"),
       {100, 251, 1, 1}},
      {"fill seed on a wall", Edited(o, "fill 576 279\n  cup 100 63", "fill 605 279\n  cup 100 63"), {605, 279, 1, 1}},
      {"fill seed off the screen", Edited(o, "fill 75 125", "fill -5 125"), {0, 125, 1, 1}},
      {"cup outside the walls", Edited(o, "cup 100 63", "cup 30 30"), {22, 22, 17, 17}},
      {"cup too close to a wall", Edited(o, "cup 100 63", "cup 68 63"), {60, 61, 1, 1}},
      {"start on a wall", Edited(o, "start 522 280", "start 600 280"), {600, 280, 11, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CourseProblems problems;
    EXPECT_FALSE(host::ReadCourse(c.text, problems));
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].mark, std::optional(c.mark)) << problems[0].what;
  }
  // Whatever the fault, its mark lies on the screen; a fault of the text
  // has none.
  for (const Broken& b : BrokenDrawings()) {
    CourseProblems problems;
    host::ReadCourse(b.text, problems);
    for (const host::CourseProblem& p : problems) {
      ASSERT_TRUE(p.mark) << b.what;
      EXPECT_TRUE(p.mark->x >= 0 && p.mark->y >= 0 && p.mark->w > 0 && p.mark->h > 0 &&
                  p.mark->x + p.mark->w <= platform::kScreenWidth && p.mark->y + p.mark->h <= platform::kScreenHeight)
          << b.what;
    }
  }
  CourseProblems text;
  host::ReadCourse("course X\nhole 1\n", text);
  EXPECT_FALSE(text.empty());
  for (const host::CourseProblem& p : text) EXPECT_FALSE(p.mark) << p.what;
}

TEST(CourseCheck, HolesAloneAreCheckedByTheirOwnNumbers) {
  // Hole 7 alone, its cup too close to the wall; holes 2 and 9 together,
  // 9 leaking: each said by its number, at its lines.
  const std::string seven = TwoPosts(7, "path 500 310 U300L150D300R163", "path 424 160 D011", "cup 368 30");
  CourseProblems problems = CheckedHoles(seven);
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  EXPECT_EQ(problems[0].line, LineOf(seven, "cup 368"));
  EXPECT_EQ(problems[0].what.rfind("hole 7: the cup at (368, 30) is too close", 0), 0u) << problems[0].what;

  const std::string two = TwoPosts(2) + TwoPosts(9, "path 500 310 U300L150D300R150");
  problems = CheckedHoles(two);
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  EXPECT_EQ(problems[0].line, 10);
  EXPECT_EQ(problems[0].what.rfind("hole 9: the fairway leaks", 0), 0u) << problems[0].what;
}

}  // namespace
