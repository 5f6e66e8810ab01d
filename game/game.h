// The main sequence: start-up, rounds of nine holes, the board, the end.
#pragma once

#include "game/state.h"
#include "platform/platform.h"

namespace game {

// Runs the whole program, to the closing screen; its result is the
// program's exit code. A host that stops the run earlier (keys used up,
// window closed) destroys it instead.
platform::Task<int> RunGame(GameState& s, platform::Platform& p);

// One round: nine holes (or fewer when abandoned), leaving the total in Strokes.
platform::Task<> PlayRound(GameState& s, platform::Platform& p);

// One hole, HoleNo, from its drawing until the ball drops or the round is
// given up (HoleNo 11); Strokes runs on.
platform::Task<> PlayHole(GameState& s, platform::Platform& p);

// One hole alone, for whoever makes a course and tries a hole of it: the
// screen made as at the start, then hole `hole` of the state's course played
// as in a round, from its drawing until the ball drops or Esc gives it up
// (HoleNo 11 then). Strokes counts from 1 and runs on, as in a round. No
// score is read or kept.
platform::Task<> PlayOneHole(GameState& s, platform::Platform& p, int hole);

// Blacks out the play area, sparing the panel corner and the right strip.
void WipePlayfield(platform::Graphics& gfx);

}  // namespace game
