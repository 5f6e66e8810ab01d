// Draws a course's nine holes as the game shows them at each hole's first
// aim (the panel, the hole, the ball at its start), for whoever designs a
// course: OUT-1.png .. OUT-9.png, and OUT.png with all nine at half size,
// three by three. The course is read and checked as the game reads it; a
// course it refuses is drawn all the same, so that its faults can be seen.
//
//   minibana-draw-course FILE.course OUT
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
  constexpr int W = platform::kScreenWidth, H = platform::kScreenHeight;
  std::vector<std::uint32_t> sheet(static_cast<std::size_t>(3 * W / 2 * 3 * H / 2));
  for (int hole = 1; hole <= course::kHoleCount; ++hole) {
    platform::QuietMachine machine;
    platform::Graphics& gfx = machine.gfx;
    platform::Platform& p = machine.p;
    game::GameState s;
    s.Course = played.get();
    screens::InitScreen(s, p);
    game::WipePlayfield(gfx);
    course::DrawHole(s, gfx, hole);
    gfx.PutImage(s.BallX, s.BallY, s.BallImage, platform::PutMode::Xor);
    std::string why;
    if (!host::WritePng(out + "-" + std::to_string(hole) + ".png", gfx, &why)) {
      std::cerr << "minibana-draw-course: " << why << "\n";
      return 1;
    }
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(W * H));
    gfx.ToRgb(rgb);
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
