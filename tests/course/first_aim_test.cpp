// Every course as the player first sees it: a headless run that draws each
// hole in turn and stops at its first aim, with a snapshot of each (left in
// the test's build folder, first_aim/holeN.png, for a look by eye).
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "course/course.h"
#include "game/game.h"
#include "backends/headless/runner.h"
#include "screens/screens.h"
#include "stroke/stroke.h"

namespace {

constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;

std::vector<std::uint32_t> ReadRgbPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << "cannot read " << path << ": " << image.message;
    return {};
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) ||
      image.width != W || image.height != H) {
    ADD_FAILURE() << "cannot decode " << path << " as a 640x350 picture";
    return {};
  }
  std::vector<std::uint32_t> rgb;
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    rgb.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
  return rgb;
}

// The round's road to each first aim, without the strokes: the start-up
// screen, then for every hole its course, the aim, and the wipe.
platform::Task<int> FirstAims(game::GameState& s, platform::Platform& p) {
  screens::InitScreen(s, p);
  s.Strokes = 1;
  for (int hole = 1; hole <= course::kHoleCount; ++hole) {
    s.HoleNo = static_cast<std::int16_t>(hole);
    course::DrawHole(s, p.gfx, hole);
    co_await stroke::AimShot(s, p);
    game::WipePlayfield(p.gfx);
  }
  co_return 0;
}

TEST(FirstAim, EverySnapshotShowsTheWholeCourse) {
  const std::filesystem::path dir = "first_aim";
  std::filesystem::create_directories(dir);
  std::ostringstream keys;
  for (int hole = 1; hole <= course::kHoleCount; ++hole)
    keys << "snap:" << (dir / ("hole" + std::to_string(hole) + ".png")).string() << " Enter\n";
  const std::string keysPath = (dir / "first_aim.keys").string();
  std::ofstream(keysPath) << keys.str();

  host::RunOptions options;
  options.host = host::Host::kHeadless;
  options.keysPath = keysPath;
  options.scoresPath = (dir / "GOLF.QO").string();
  std::ostringstream err;
  std::istringstream noInput;
  ASSERT_EQ(headless::Run(options, err, noInput, FirstAims), 0) << err.str();

  for (int hole = 1; hole <= course::kHoleCount; ++hole) {
    SCOPED_TRACE("hole " + std::to_string(hole));
    const auto snap = ReadRgbPng((dir / ("hole" + std::to_string(hole) + ".png")).string());
    if (snap.empty()) continue;
    // The course alone on a black screen, as the snapshot should show it
    // outside the panel corner and the ball's and ring's blocks.
    platform::Graphics course;
    game::GameState s;
    course::DrawHole(s, course, hole);
    std::vector<std::uint32_t> want(W * H);
    course.ToRgb(want);
    int differ = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool panel = x <= 278 && y >= 214;
        const bool aim = x >= s.BallX && x <= s.BallX + 10 && y >= s.BallY - 10 && y <= s.BallY + 10;
        if (!panel && !aim && snap[y * W + x] != want[y * W + x] && ++differ <= 5)
          ADD_FAILURE() << "(" << x << ", " << y << ") differs from the course";
      }
    EXPECT_EQ(differ, 0);
  }
}

TEST(FirstAim, AnotherCourseShowsNoSpriteRemnant) {
  // The original with a first hole far from the sprites' block, whose
  // corner the start-up screen leaves white: at the first aim the block is
  // black.
  std::ifstream original(MINIBANA_SOURCE_DIR "/courses/original.course");
  std::string text((std::istreambuf_iterator<char>(original)), {});
  const auto from = text.find("hole 1"), to = text.find("hole 2");
  ASSERT_NE(to, std::string::npos);
  text.replace(from, to - from,
               "hole 1\n  path 500 310 U300L150D300R163\n  fill 380 300\n  cup 430 60\n  start 425 280\n\n");
  const std::filesystem::path dir = "first_aim_course";
  std::filesystem::create_directories(dir);
  std::ofstream((dir / "box.course").string()) << text;
  std::ofstream((dir / "aim.keys").string()) << "snap:" << (dir / "aim.png").string() << "\n";

  host::RunOptions options;
  options.host = host::Host::kHeadless;
  options.coursePath = (dir / "box.course").string();
  options.keysPath = (dir / "aim.keys").string();
  options.scoresPath = (dir / "GOLF.QO").string();
  std::ostringstream err;
  std::istringstream noInput;
  ASSERT_EQ(headless::Run(options, err, noInput, FirstAims), 0) << err.str();
  const auto snap = ReadRgbPng((dir / "aim.png").string());
  ASSERT_FALSE(snap.empty());
  for (int y = 45; y <= 55; ++y)
    for (int x = 45; x <= 55; ++x) EXPECT_EQ(snap[y * W + x], 0u) << "(" << x << ", " << y << ")";
}

}  // namespace
