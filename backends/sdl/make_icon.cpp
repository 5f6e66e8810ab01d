// Draws the program's icon with the game's own pieces: a patch of fairway in
// its walls, the cup, the aiming ring around it and the ball, blown up to
// 64x64 with the pixels taller than wide, as the old monitor showed them.
// Usage: make_icon OUT.png
#include <cstdio>
#include <vector>

#include "game/state.h"
#include "platform/png.h"
#include "platform/quiet_machine.h"
#include "screens/screens.h"

namespace {

// 32x24 game pixels make 64x64: 2 across, 8/3 down (the monitor's 4:3
// gave 480/350).
constexpr int kPatchW = 32, kPatchH = 24, kIcon = 64;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUT.png\n");
    return 2;
  }
  platform::Graphics g;
  platform::NoKeys keys;
  platform::StillClock clock;
  platform::SilentSpeaker speaker(clock);
  platform::NoRecordFile file;
  platform::QuietConsole console;
  platform::EventSink events;
  platform::Platform p{g, keys, clock, speaker, file, console, events};
  game::GameState s;
  screens::InitScreen(s, p);  // makes BallImage and RingImage

  // The patch, drawn in the play area's top-left corner.
  g.SetColor(12);
  for (int i = 0; i < 2; ++i) g.Rectangle(i, i, kPatchW - 1 - i, kPatchH - 1 - i);
  g.SetFillStyle(platform::FillPattern::Interleave, 2);
  g.FloodFill(10, 12, 12);
  g.SetColor(0);
  g.SetFillStyle(platform::FillPattern::Solid, 0);
  g.FillEllipse(10, 8, 3, 2);
  g.PutImage(5, 3, s.RingImage, platform::PutMode::Xor);
  g.PutImage(17, 9, s.BallImage, platform::PutMode::Xor);

  std::vector<std::uint32_t> screen(platform::kScreenWidth * platform::kScreenHeight);
  g.ToRgb(screen);
  std::vector<std::uint32_t> icon(kIcon * kIcon);
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x)
      icon[y * kIcon + x] = screen[(y * kPatchH / kIcon) * platform::kScreenWidth + x * kPatchW / kIcon];
  std::string why;
  if (!platform::WriteRgbPng(argv[1], kIcon, kIcon, icon, &why)) {
    std::fprintf(stderr, "make_icon: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
