// The main sequence of the program and the wipe between holes.
#include "game/game.h"
#include "game/party.h"
#include "platform/colours.h"

#include "course/course.h"
#include "scores/scores.h"
#include "screens/screens.h"
#include "stroke/stroke.h"

namespace game {

void WipePlayfield(platform::Graphics& gfx) {
  gfx.SetColor(platform::colour::kBlack);
  // Two columns per step: a full-height one moving left from x 621, and one
  // of the upper 214 rows moving right from x 0. The panel corner
  // (x 0..278, y 214..349) and the strip x 622..639 are never touched.
  for (int i = 0; i <= 342; ++i) {
    gfx.Line(621 - i, 0, 621 - i, 350);
    gfx.Line(i, 0, i, 213);
  }
}

platform::Task<> PlayHole(GameState& s, platform::Platform& p) {
  course::DrawHole(s, p.gfx, s.HoleNo);
  do {
    if (s.HoleNo >= 10) {
      s.HoleDone = true;
    } else {
      co_await stroke::AimShot(s, p);
      const stroke::GaugeCounts counts = co_await stroke::ReadGauges(s, p);
      platform::StrokeEvent stroke = co_await stroke::RollBall(s, p, counts);
      stroke.player = s.Player;
      // The stroke goes to the log as soon as the ball is at rest, before
      // the jingle.
      p.events.Stroke(stroke);
      co_await stroke::SinkBall(s, p);
    }
  } while (!s.HoleDone);
}

platform::Task<> PlayRound(GameState& s, platform::Platform& p) {
  s.HoleNo = 1;
  s.Strokes = 1;
  do {
    co_await PlayHole(s, p);
    ++s.HoleNo;
    WipePlayfield(p.gfx);
  } while (s.HoleNo <= 9);
  --s.Strokes;  // the round's total
}

platform::Task<> PlayOneHole(GameState& s, platform::Platform& p, int hole) {
  screens::InitScreen(s, p);
  s.HoleNo = static_cast<std::int16_t>(hole);
  s.Strokes = 1;
  co_await PlayHole(s, p);
}

platform::Task<int> RunGame(GameState& s, platform::Platform& p) {
  // The break check is off: Ctrl-Break reaches no one but the host,
  // which never hands it to the game as an interruption.
  if (!scores::LoadScores(s, p)) co_return 1;
  screens::InitScreen(s, p);
  s.QuitRequested = false;
  if (s.Players.size() > 1) p.events.Players(s.Players);
  for (;;) {
    if (s.Players.size() > 1) co_await PlayPartyRound(s, p);
    else co_await PlayRound(s, p);
    co_await scores::ShowScoreBoard(s, p);
    if (s.QuitRequested) break;
    WipePlayfield(p.gfx);
  }
  co_await screens::ClosingScreen(p);
  co_return 0;
}

}  // namespace game
