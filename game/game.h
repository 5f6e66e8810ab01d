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

// Blacks out the play area, sparing the panel corner and the right strip.
void WipePlayfield(platform::Graphics& gfx);

}  // namespace game
