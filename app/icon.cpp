#include "app/icon.h"

#include "game/state.h"
#include "platform/quiet_machine.h"
#include "screens/screens.h"

namespace app {
namespace {

// 32x24 game pixels fill the square: 2 across for 8/3 down at 64 pixels
// (the monitor's 4:3 gave 480/350).
constexpr int kPatchW = 32, kPatchH = 24;

}  // namespace

std::vector<std::uint32_t> DrawIcon(int size) {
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
  std::vector<std::uint32_t> icon(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      icon[y * size + x] = screen[(y * kPatchH / size) * platform::kScreenWidth + x * kPatchW / size];
  return icon;
}

}  // namespace app
