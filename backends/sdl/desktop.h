// The game in a window: SDL2 picture, keyboard and sound, game time on the
// wall clock.
#pragma once

#include "game/game.h"
#include "host/run_session.h"
#include "platform/run_options.h"

namespace platform::sdl {

// Plays the game in a window as `options` ask; returns the exit status
// (platform/exit_codes.h).
int RunDesktop(const RunOptions& options, const host::GameMain& game = game::RunGame);

}  // namespace platform::sdl
