// The main sequence: start-up, rounds of nine holes, the board, the end.
#pragma once

#include "game/state.h"
#include "platform/platform.h"

namespace game {

// Runs the whole program; returns only by platform::ProgramEnd or
// platform::RunStopped (both thrown), like the old program that ended itself.
[[noreturn]] void RunGame(GameState& s, platform::Platform& p);

// One round: nine holes (or fewer when abandoned), leaving the total in Strokes.
void PlayRound(GameState& s, platform::Platform& p);

// Blacks out the play area, sparing the panel corner and the right strip.
void WipePlayfield(platform::Graphics& gfx);

}  // namespace game
