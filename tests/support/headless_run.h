// Whole headless runs in-process for tests: a fresh folder per test as the
// current directory, the key script, the event log and PNG read-back.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "backends/headless/runner.h"

namespace testing_support {

namespace fs = std::filesystem;
using headless::GameMain;

inline std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // 0xRRGGBB at (x, y)
  std::uint32_t At(int x, int y) const {
    const auto* px = &rgb[3 * (y * width + x)];
    return (px[0] << 16) | (px[1] << 8) | px[2];
  }
};

inline Picture ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return {};
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  return p;
}

// An empty folder named after the running test, made anew each run.
inline fs::path FreshTestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::path(MINIBANA_BINARY_DIR) / "tests" / "app" / "tmp" /
                 (std::string(info->test_suite_name()) + "." + info->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Each test runs in a fresh folder of its own, which is the current directory
// meanwhile (snapshots and the score file land there).
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestFolder();
    previous_ = fs::current_path();
    fs::current_path(dir_);
    options_.host = host::Host::kHeadless;
    options_.keysPath = "run.keys";
    options_.logPath = "run.log.jsonl";
  }
  void TearDown() override { fs::current_path(previous_); }

  void Script(const std::string& text) { std::ofstream(dir_ / "run.keys", std::ios::binary) << text; }

  int Run(const GameMain& game = game::RunGame) {
    std::istringstream noInput;
    std::ostringstream err;
    int status = headless::Run(options_, err, noInput, game);
    err_ = err.str();
    return status;
  }
  std::vector<std::string> Log() const { return Lines(ReadText(dir_ / "run.log.jsonl")); }
  std::string LastLogLine() const {
    auto lines = Log();
    return lines.empty() ? "(no log)" : lines.back();
  }

  fs::path dir_, previous_;
  host::RunOptions options_;
  std::string err_;
};

}  // namespace testing_support
