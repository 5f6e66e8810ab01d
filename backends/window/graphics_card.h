// Whether the machine has a graphics card, which decides the window's
// renderer. Without one, SDL's OpenGL renderer is Mesa's software
// rasteriser: it loads LLVM first (some 150 ms and 90 MB before the first
// frame on a small machine) and then takes three times as long per frame as
// SDL's own software renderer. A card shows as a DRM render node, or as
// NVIDIA's or WSL's device. (Also the bare window's, bench/window, which
// must decide as the game does.)
#pragma once

#include <filesystem>
#include <system_error>

namespace window {

inline bool HasGraphicsCard() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return std::filesystem::exists("/dev/nvidiactl", ec) || std::filesystem::exists("/dev/dxg", ec);
#else
  return true;
#endif
}

}  // namespace window
