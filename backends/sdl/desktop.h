// The game in a window: SDL2 picture, keyboard and sound, game time on the
// wall clock.
#pragma once

#include "backends/headless/runner.h"
#include "platform/run_options.h"

namespace platform::sdl {

// Exit statuses besides 0 and the game's own exit code.
inline constexpr int kExitFailure = 1;  // no window could be opened, or an output not written
inline constexpr int kExitUsage = 2;    // a bad key script

// Plays the game in a window as `options` ask; returns the exit status.
int RunDesktop(const RunOptions& options, const headless::GameMain& game = game::RunGame);

}  // namespace platform::sdl
