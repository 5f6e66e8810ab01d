// The main sequence of the program and the wipe between holes.
#include "game/game.h"

#include "course/course.h"
#include "scores/scores.h"
#include "screens/screens.h"
#include "stroke/stroke.h"

namespace game {

void WipePlayfield(platform::Graphics& gfx) {
  gfx.SetColor(0);
  // Two columns per step: a full-height one moving left from x 621, and one
  // of the upper 214 rows moving right from x 0. The panel corner
  // (x 0..278, y 214..349) and the strip x 622..639 are never touched.
  for (int i = 0; i <= 342; ++i) {
    gfx.Line(621 - i, 0, 621 - i, 350);
    gfx.Line(i, 0, i, 213);
  }
}

void PlayRound(GameState& s, platform::Platform& p) {
  s.HoleNo = 1;
  s.Strokes = 1;
  do {
    course::DrawHole(s, p.gfx, s.HoleNo);
    do {
      if (s.HoleNo >= 10) {
        s.HoleDone = true;
      } else {
        stroke::AimShot(s, p);
        stroke::ReadGauges(s, p);
        stroke::RollBall(s, p);
      }
    } while (!s.HoleDone);
    ++s.HoleNo;
    WipePlayfield(p.gfx);
  } while (s.HoleNo <= 9);
  --s.Strokes;  // the round's total
}

void RunGame(GameState& s, platform::Platform& p) {
  // The break check is off: Ctrl-Break reaches no one but the back end,
  // which never hands it to the game as an interruption.
  scores::LoadScores(s, p);
  screens::InitScreen(s, p);
  s.QuitRequested = false;
  for (;;) {
    PlayRound(s, p);
    scores::ShowScoreBoard(s, p);
    if (s.QuitRequested) break;
    WipePlayfield(p.gfx);
  }
  screens::ClosingScreen(p);
  platform::EndProgram(0);
}

}  // namespace game
