/*
 * Turns the current frame into an enlarged picture and finds unused file names for it; neither
 * half writes a file.
 */
#include "backends/window/screenshot.h"

#include <algorithm>

#include "host/picture/layout.h"

namespace window {

using namespace host;  // built on the shared host parts

Picture SeenPicture(const platform::Graphics& gfx, bool aspect, int zoom) {
  zoom = std::max(1, zoom);
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight);
  gfx.ToRgb(frame);
  const Size shape = PictureShape(aspect);
  Picture p;
  p.width = shape.w * zoom;
  p.height = shape.h * zoom;
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
  // With the aspect at zoom 2, 960 rows share 350: rows 0 to 2 take game row 0, rows 3 and 4 take
  // row 1.
  for (int y = 0; y < p.height; ++y) {
    // The game row whose band holds this row's centre.
    const int source = static_cast<int>((2LL * y + 1) * platform::kScreenHeight / (2LL * p.height));
    const std::uint32_t* in = &frame[static_cast<std::size_t>(source) * platform::kScreenWidth];
    std::uint32_t* out = &p.rgb[static_cast<std::size_t>(y) * p.width];
    // Relies on the shape being kScreenWidth wide; a narrower one would be overrun.
    for (int x = 0; x < platform::kScreenWidth; ++x) std::fill_n(out + x * zoom, zoom, in[x]);
  }
  return p;
}

ScreenshotPaths NewScreenshotPaths(const std::filesystem::path& folder, std::time_t when) {
  char stamp[32];
  std::tm local{};
  localtime_r(&when, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("minibana-") + stamp;
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    ScreenshotPaths p{folder / (name + ".png"), folder / (name + "-640x350.png")};
    // Both names must be free, so the pair shares one number; a failed lookup counts as free and
    // ends the loop without throwing.
    if (!std::filesystem::exists(p.seen, ec) && !std::filesystem::exists(p.original, ec)) return p;
  }
}

}  // namespace window
