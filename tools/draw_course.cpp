// Draws a course's nine holes as the game shows them at each hole's first
// aim (the panel, the hole, the ball at its start), for whoever designs a
// course: OUT-1.png .. OUT-9.png, and OUT.png with all nine at half size,
// three by three. The course is read and checked as the game reads it; a
// course it refuses is drawn all the same, so that its faults can be seen:
// each ringed in orange, a colour the game never shows, and a hole whose
// fill would flood the screen (a leak, or a seed on a wall or off the area)
// drawn without its fill.
//
//   minibana-draw-course FILE.course OUT
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "course/course.h"
#include "game/game.h"
#include "host/course_files/course_check.h"
#include "host/course_files/course_source.h"
#include "host/files/png.h"
#include "host/run/run_session.h"
#include "platform/quiet_machine.h"
#include "screens/screens.h"

namespace {

constexpr int W = platform::kScreenWidth, H = platform::kScreenHeight;
constexpr std::uint32_t kRing = 0xFF8000;

// The hole as course::DrawHole draws it, less the fairway's fill.
void DrawHoleUnfilled(game::GameState& s, platform::Graphics& gfx, const course::HoleLayout& hole) {
  gfx.SetColor(course::kWallColour);
  course::SetWallThickness(s, course::kCourseWallThickness);
  for (const course::PathCall& wall : hole.Walls) course::DrawPath(s, gfx, wall.X, wall.Y, wall.Commands);
  course::DrawCup(gfx, hole.Cup.X, hole.Cup.Y);
  s.BallX = hole.Ball.X;
  s.BallY = hole.Ball.Y;
}

// A ring two pixels wide around the box, two pixels off it.
void Ring(std::vector<std::uint32_t>& rgb, const host::CourseMark& m) {
  for (int gap = 2; gap <= 3; ++gap) {
    const int x0 = m.x - gap, x1 = m.x + m.w - 1 + gap, y0 = m.y - gap, y1 = m.y + m.h - 1 + gap;
    const auto put = [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < W && y < H) rgb[static_cast<std::size_t>(y * W + x)] = kRing;
    };
    for (int x = x0; x <= x1; ++x) put(x, y0), put(x, y1);
    for (int y = y0; y <= y1; ++y) put(x0, y), put(x1, y);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: minibana-draw-course FILE.course OUT\n";
    return 2;
  }
  const std::optional<std::string> text = host::ReadCourseText(argv[1], std::cerr);
  if (!text) return 2;
  host::CourseProblems problems;
  const host::CourseSource source = host::ParseCourse(*text, problems);
  if (problems.empty()) host::CheckCourse(source, problems);
  std::cerr << host::FormatCourseProblems(argv[1], problems);
  if (source.holes.size() != course::kHoleCount) return 2;
  const auto played = host::MakeCourse(source);

  const std::string out = argv[2];
  std::vector<std::uint32_t> sheet(static_cast<std::size_t>(3 * W / 2 * 3 * H / 2));
  for (int hole = 1; hole <= course::kHoleCount; ++hole) {
    platform::QuietMachine machine;
    platform::Graphics& gfx = machine.gfx;
    platform::Platform& p = machine.p;
    game::GameState s;
    s.Course = played.get();
    screens::InitScreen(s, p);
    game::WipePlayfield(gfx);
    // This hole's problems: those from its line to the next hole's.
    const auto& holeSource = source.holes[static_cast<std::size_t>(hole - 1)];
    const int next = hole < course::kHoleCount ? source.holes[static_cast<std::size_t>(hole)].line : 1 << 30;
    std::vector<const host::CourseProblem*> own;
    for (const host::CourseProblem& p : problems)
      if (p.line >= holeSource.line && p.line < next) own.push_back(&p);
    const bool unfilled = std::any_of(own.begin(), own.end(), [&](const host::CourseProblem* p) {
      return p->line == holeSource.seedLine && p->mark;
    });
    if (unfilled) DrawHoleUnfilled(s, gfx, played->Holes()[static_cast<std::size_t>(hole - 1)]);
    else course::DrawHole(s, gfx, hole);
    gfx.PutImage(s.BallX, s.BallY, s.BallImage, platform::PutMode::Xor);
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(W * H));
    gfx.ToRgb(rgb);
    for (const host::CourseProblem* p : own)
      if (p->mark) Ring(rgb, *p->mark);
    std::string why;
    if (!host::WriteRgbPng(out + "-" + std::to_string(hole) + ".png", W, H, rgb, &why)) {
      std::cerr << "minibana-draw-course: " << why << "\n";
      return 1;
    }
    const int left = (hole - 1) % 3 * W / 2, top = (hole - 1) / 3 * H / 2;
    for (int y = 0; y < H / 2; ++y)
      for (int x = 0; x < W / 2; ++x)
        sheet[static_cast<std::size_t>((top + y) * 3 * W / 2 + left + x)] =
            rgb[static_cast<std::size_t>(2 * y * W + 2 * x)];
  }
  std::string why;
  if (!host::WriteRgbPng(out + ".png", 3 * W / 2, 3 * H / 2, sheet, &why)) {
    std::cerr << "minibana-draw-course: " << why << "\n";
    return 1;
  }
  return problems.empty() ? 0 : 1;
}
