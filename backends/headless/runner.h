// The headless runner: the whole game without window or sound device, its
// keys from a key script, on game time. Same script, same run.
#pragma once

#include <functional>
#include <iosfwd>

#include "game/game.h"
#include "platform/run_options.h"

namespace platform::headless {

// Exit statuses of the runner, besides 0 and the game's own exit code.
inline constexpr int kExitFailure = 1;  // an output file could not be written
inline constexpr int kExitUsage = 2;    // bad command line or key script
inline constexpr int kExitStopped = 3;  // past --max-game-time, or the game spun

// What the runner plays: the game's main sequence, or a stand-in in tests.
// Its result is the program's exit code, as game::RunGame's is.
using GameMain = std::function<Task<int>(game::GameState&, Platform&)>;

// Plays the game as `options` ask (keysPath "-" reads the script from `in`).
// Messages go to `err`; returns the exit status.
int Run(const RunOptions& options, std::ostream& err, std::istream& in, const GameMain& game = game::RunGame);

}  // namespace platform::headless
