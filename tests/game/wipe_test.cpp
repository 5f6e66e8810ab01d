// The wipe between holes blacks out the play area and spares exactly the
// panel corner and the right-hand strip.
#include <gtest/gtest.h>

#include "game/game.h"

TEST(WipePlayfield, SparesPanelCornerAndRightStrip) {
  platform::Graphics g;
  g.SetColor(7);
  for (int y = 0; y < platform::kScreenHeight; ++y) g.Line(0, y, 639, y);
  game::WipePlayfield(g);
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      bool spared = (x <= 278 && y >= 214) || x >= 622;
      ASSERT_EQ(g.GetPixel(x, y), spared ? 7 : 0) << "at (" << x << ", " << y << ")";
    }
}
