#include "host/picture/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"

namespace host {

Size PictureShape(bool aspect) {
  return aspect ? Size{platform::kScreenWidth, platform::kScreenWidth * 3 / 4} : Size{platform::kScreenWidth, platform::kScreenHeight};
}

Layout FitPicture(Size output, bool aspect, int maxTextureSize) {
  Size shape = PictureShape(aspect);
  Layout l;
  if (output.w <= 0 || output.h <= 0) return l;
  // Scale by the tighter side, and keep the exact size when the output is a
  // whole multiple of the shape.
  long long byWidth = static_cast<long long>(output.w) * shape.h;
  long long byHeight = static_cast<long long>(output.h) * shape.w;
  if (byWidth <= byHeight) {
    l.dest.w = output.w;
    l.dest.h = static_cast<int>(std::lround(static_cast<double>(byWidth) / shape.w));
  } else {
    l.dest.h = output.h;
    l.dest.w = static_cast<int>(std::lround(static_cast<double>(byHeight) / shape.h));
  }
  l.dest.w = std::clamp(l.dest.w, 1, output.w);
  l.dest.h = std::clamp(l.dest.h, 1, output.h);
  l.dest.x = (output.w - l.dest.w) / 2;
  l.dest.y = (output.h - l.dest.h) / 2;
  int m = std::clamp(l.dest.w / platform::kScreenWidth, 1, std::max(1, maxTextureSize / platform::kScreenWidth));
  int n = std::clamp(l.dest.h / platform::kScreenHeight, 1, std::max(1, maxTextureSize / platform::kScreenHeight));
  l.magnified = {platform::kScreenWidth * m, platform::kScreenHeight * n};
  return l;
}

Point ScreenPixelAt(const Layout& l, double x, double y) {
  if (l.dest.w <= 0 || l.dest.h <= 0) return {-1, -1};
  // The two scaling steps together are one linear map of the screen onto
  // dest, so one division undoes them.
  double sx = (x - l.dest.x) * platform::kScreenWidth / l.dest.w;
  double sy = (y - l.dest.y) * platform::kScreenHeight / l.dest.h;
  auto pixel = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -1e6, 1e6)); };
  return {pixel(sx), pixel(sy)};
}

bool OnScreen(Point p) { return p.x >= 0 && p.x < platform::kScreenWidth && p.y >= 0 && p.y < platform::kScreenHeight; }

Size WindowSize(int zoom, bool aspect, Size usable) {
  Size shape = PictureShape(aspect);
  if (zoom <= 0) {
    zoom = 1;
    // Leave room for the window's frame and the desktop's panels.
    while (shape.w * (zoom + 1) <= usable.w * 9 / 10 && shape.h * (zoom + 1) <= usable.h * 9 / 10) ++zoom;
  }
  return {shape.w * zoom, shape.h * zoom};
}

}  // namespace host
