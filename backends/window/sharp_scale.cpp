#include "backends/window/sharp_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics.h"

namespace window {
namespace {

// Output pixel i along one axis samples the blow-up (source pixels `m`
// wide) at its centre, linearly between the two nearest blown-up pixels, as
// a linear scaling does: the two source pixels under them and the second's
// weight in 256ths (0 where both are the same pixel).
struct Tap {
  int a = 0, b = 0;
  std::uint32_t w = 0;
};

std::vector<Tap> Taps(int source, int magnified, int dest) {
  const int m = magnified / source;
  std::vector<Tap> taps(static_cast<std::size_t>(dest));
  for (int i = 0; i < dest; ++i) {
    const double p = std::clamp((i + 0.5) * magnified / dest - 0.5, 0.0, magnified - 1.0);
    const int k = static_cast<int>(p);
    const int a = k / m, b = std::min(k + 1, magnified - 1) / m;
    const auto w = static_cast<std::uint32_t>(std::lround((p - k) * 256));
    Tap& t = taps[static_cast<std::size_t>(i)];
    if (a == b || w == 0) {
      t = {a, a, 0};
    } else if (w >= 256) {
      t = {b, b, 0};
    } else {
      t = {a, b, w};
    }
  }
  return taps;
}

// a and b mixed, b weighing w/256, channel by channel.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8 & 0xFF00FFu;
  const std::uint32_t g = ((a & 0x00FF00u) * v + (b & 0x00FF00u) * w + 0x008000u) >> 8 & 0x00FF00u;
  return rb | g;
}

}  // namespace

void DrawSharp(std::span<const std::uint32_t> frame, const host::Layout& layout, std::uint8_t* out, int pitch) {
  const int w = layout.dest.w, h = layout.dest.h;
  if (w <= 0 || h <= 0 || frame.size() < static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight) return;
  const std::vector<Tap> columns = Taps(platform::kScreenWidth, layout.magnified.w, w);
  const std::vector<Tap> rows = Taps(platform::kScreenHeight, layout.magnified.h, h);

  // Each screen row is widened once, into whichever of two rows the output
  // row before did not need; output rows run down the screen, so two serve.
  std::vector<std::uint32_t> wide[2] = {std::vector<std::uint32_t>(static_cast<std::size_t>(w)),
                                        std::vector<std::uint32_t>(static_cast<std::size_t>(w))};
  int wideRow[2] = {-1, -1};
  auto widened = [&](int y, int keep) -> const std::uint32_t* {
    for (int i = 0; i < 2; ++i)
      if (wideRow[i] == y) return wide[i].data();
    const int i = wideRow[0] == keep ? 1 : 0;
    const std::uint32_t* src = &frame[static_cast<std::size_t>(y) * platform::kScreenWidth];
    std::uint32_t* to = wide[i].data();
    for (int x = 0; x < w; ++x) {
      const Tap& t = columns[static_cast<std::size_t>(x)];
      to[x] = t.w ? Blend(src[t.a], src[t.b], t.w) : src[t.a];
    }
    wideRow[i] = y;
    return to;
  };

  for (int y = 0; y < h; ++y) {
    const Tap& r = rows[static_cast<std::size_t>(y)];
    auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * pitch);
    const std::uint32_t* a = widened(r.a, r.w ? r.b : -1);
    if (!r.w) {
      std::memcpy(row, a, static_cast<std::size_t>(w) * 4);
      continue;
    }
    const std::uint32_t* b = widened(r.b, r.a);
    for (int x = 0; x < w; ++x) row[x] = Blend(a[x], b[x], r.w);
  }
}

}  // namespace window
