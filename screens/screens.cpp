// The start-up panel and sprites, and the closing screen.
#include "screens/screens.h"

#include "course/course.h"
#include "platform/colours.h"

namespace screens {

using platform::FillPattern;
using namespace platform::colour;

void InitScreen(game::GameState& s, platform::Platform& p) {
  auto& g = p.gfx;
  g.InitGraph();

  // Maker line (8x8), title with its shadow (16x16), then every second row
  // of the maker line blacked out so it shows striped.
  g.SetTextStyle(0, 0, 0);
  g.SetColor(kYellow);
  g.OutTextXY(1, 340, kMakerLine);
  g.SetTextStyle(0, 0, 2);
  g.SetColor(kLightMagenta);
  g.OutTextXY(100, 334, kTitle);
  g.SetColor(kLightCyan);
  g.OutTextXY(98, 332, kTitle);
  g.SetColor(kBlack);
  for (int i = 1; i <= 20; ++i) g.Line(1, 337 + 2 * i, 90, 337 + 2 * i);

  // Sprites, made in the still empty play area: a white ring, then the same
  // ring filled to a disc; then the block is blacked out again.
  g.SetColor(kWhite);
  g.Circle(50, 50, 5);
  s.RingImage = g.GetImage(45, 45, 55, 55);
  g.SetFillStyle(FillPattern::Solid, kWhite);
  g.FloodFill(50, 50, kWhite);
  s.BallImage = g.GetImage(45, 45, 55, 55);
  g.SetColor(kBlack);
  g.SetFillStyle(FillPattern::Solid, kBlack);
  g.FillEllipse(45, 45, 10, 10);
  // The ellipse misses the block's corner by (52-55, 49-53): a few white
  // pixels of the disc stay. The original's first hole covers them; another
  // course's may not, so there they go, and the original's screen stays as
  // it always was.
  if (s.Course && s.Course != &course::BuiltInCourse())
    for (int y = 45; y <= 55; ++y) g.Line(45, y, 55, y);

  // Gauge frames and the two centre marks of the spin gauge.
  g.SetColor(kLightMagenta);
  g.Rectangle(20, 230, 40, 300);
  g.Rectangle(50, 285, 150, 300);
  g.PutPixel(100, 284, kLightRed);
  g.PutPixel(100, 301, kLightRed);

  g.SetTextStyle(0, 0, 1);
  g.OutTextXY(15, 220, kSpeedLabel);
  g.OutTextXY(55, 270, kSpinLabel);
}

platform::Task<> ClosingScreen(platform::Platform& p) {
  auto& g = p.gfx;
  // Darken everything through the palette, without a pause.
  for (int j = 5; j >= 0; --j)
    for (int i = 15; i >= 1; --i) g.SetPalette(i, j * i);

  // The notice in colour 8, still invisible, then striped.
  g.SetTextStyle(0, 0, 5);
  g.SetColor(kDarkGray);
  g.OutTextXY(10, 155, kMakerNotice);
  g.SetColor(kBlack);
  for (int i = 1; i <= 75; ++i) g.Line(1, 50 + 2 * i, 640, 50 + 2 * i);

  // Let the notice's colour run down its ramp.
  for (int n = 100; n >= 23; --n) {
    g.SetPalette(kDarkGray, n);
    co_await p.clock.Delay(10, platform::Phase::kClosing);
  }

  g.SetTextStyle(0, 0, 2);
  g.SetColor(kDarkGray);
  g.OutTextXY(20, 300, kMakerAddress);
  g.PutPixel(1, 330, kDarkGray);
}

}  // namespace screens
