// Screenshots as the player sees the game: the old monitor's 4:3 picture (or
// square pixels with --aspect off) at a whole-number zoom, each game pixel a
// sharp block, with the game's own 640x350 picture kept beside it.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace window {

// The zoom of a saved picture: 1280x960, as a window of twice the old size.
inline constexpr int kScreenshotZoom = 2;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, row by row
};

// The frame at `zoom` times 640x480 (640x350 without the aspect): columns
// repeated `zoom` times, rows by nearest neighbour, so no two colours are
// ever blended; rows differ in height by at most one pixel.
Picture SeenPicture(const platform::Graphics& gfx, bool aspect, int zoom = kScreenshotZoom);

struct ScreenshotPaths {
  std::filesystem::path seen;      // minibana-YYYYmmdd-HHMMSS.png
  std::filesystem::path original;  // minibana-YYYYmmdd-HHMMSS-640x350.png
};

// Names for a screenshot taken at `when` in `folder`; "-2", "-3" ... when
// the second already has one.
ScreenshotPaths NewScreenshotPaths(const std::filesystem::path& folder, std::time_t when);

}  // namespace window
