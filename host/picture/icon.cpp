#include "host/picture/icon.h"

#include <algorithm>

#include "game/state.h"
#include "platform/quiet_machine.h"
#include "screens/screens.h"

namespace host {
namespace {

struct Zoom {
  int across, down;
};

// The monitor's 4:3 gave each pixel 480/350 (1.37) of its width in height;
// whole numbers come nearest with 2:3 (1.5). Below 48 a game pixel is one
// icon pixel, or the ring and the ball would not fit at all.
Zoom ZoomFor(int size) {
  if (size < 48) return {1, 1};
  const int unit = size / 32;  // 48 and 64 take 2x3 blocks, 128 4x6, 256 8x12
  return {2 * std::max(1, unit / 2), 3 * std::max(1, unit / 2)};
}

// The scene on a patch of w x h game pixels in the top-left corner.
void DrawPatch(platform::Graphics& g, const game::GameState& s, int w, int h) {
  const bool roomy = w >= 24;
  g.SetColor(12);
  const int wall = roomy ? 2 : 1;
  for (int i = 0; i < wall; ++i) g.Rectangle(i, i, w - 1 - i, h - 1 - i);
  g.SetFillStyle(platform::FillPattern::Interleave, 2);
  g.FloodFill(w / 2, h / 2, 12);
  // The cup with the ring around it (the aim), the ball below and right.
  const int cupX = roomy ? w * 10 / 32 : 5, cupY = roomy ? h / 3 + 1 : 5;
  g.SetColor(0);
  g.SetFillStyle(platform::FillPattern::Solid, 0);
  g.FillEllipse(cupX, cupY, 3, 2);
  if (roomy) g.PutImage(cupX - 5, cupY - 5, s.RingImage, platform::PutMode::Xor);
  const int ballX = w - wall - 6, ballY = h - wall - 5;
  g.PutImage(ballX - 5, ballY - 5, s.BallImage, platform::PutMode::Xor);
}

}  // namespace

std::vector<std::uint8_t> DrawIcon(int size) {
  size = std::clamp(size, 16, 1024);
  platform::QuietMachine machine;
  platform::Graphics& g = machine.gfx;
  game::GameState s;
  screens::InitScreen(s, machine.p);  // makes BallImage and RingImage

  // Whole game pixels only; what is left of the square stays see-through,
  // half above and half below.
  const Zoom zoom = ZoomFor(size);
  const int w = size / zoom.across, h = size / zoom.down;
  DrawPatch(g, s, w, h);
  const int left = (size - w * zoom.across) / 2, top = (size - h * zoom.down) / 2;

  std::vector<std::uint32_t> screen(platform::kScreenWidth * platform::kScreenHeight);
  g.ToRgb(screen);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  for (int y = 0; y < h * zoom.down; ++y)
    for (int x = 0; x < w * zoom.across; ++x) {
      const std::uint32_t c = screen[(y / zoom.down) * platform::kScreenWidth + x / zoom.across];
      std::uint8_t* px = &rgba[(static_cast<std::size_t>(top + y) * size + left + x) * 4];
      px[0] = static_cast<std::uint8_t>(c >> 16);
      px[1] = static_cast<std::uint8_t>(c >> 8);
      px[2] = static_cast<std::uint8_t>(c);
      px[3] = 255;
    }
  return rgba;
}

}  // namespace host
