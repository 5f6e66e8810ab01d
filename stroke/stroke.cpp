/*
 * Aiming takes one key, where code 27 sets hole 11 and 100 strokes; a roll adds one stroke and
 * marks the hole done.
 */
#include "stroke/stroke.h"

namespace stroke {

void AimShot(game::GameState& s, platform::Platform& p) {
  s.LastKey = p.keyboard.ReadKey();
  if (s.LastKey == 27) {
    s.HoleNo = 11;
    s.Strokes = 100;
  }
}
bool StopKeyPressed(game::GameState&, platform::Platform&) { return false; }
void ReadGauges(game::GameState&, platform::Platform&) {}
void RollBall(game::GameState& s, platform::Platform&) {
  ++s.Strokes;
  s.HoleDone = true;
}

}  // namespace stroke
