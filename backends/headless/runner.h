// The headless runner: the whole game without window or sound device, its
// keys from a key script, on game time. Same script, same run.
#pragma once

#include <iosfwd>

#include "game/game.h"
#include "host/run/run_session.h"
#include "host/run/run_options.h"

namespace headless {

using host::GameMain;
using host::RunOptions;

// Plays the game as `options` ask (keysPath "-" reads the script from `in`).
// Messages go to `err`; returns the exit status (host/run/exit_codes.h).
int Run(const RunOptions& options, std::ostream& err, std::istream& in, const GameMain& game = game::RunGame);

}  // namespace headless
