// The program's exit statuses, the same whichever host played the run.
// Besides these the game's own: 0 after the closing screen, 1 when the
// score file can be neither read nor made.
#pragma once

namespace host::exit_code {

inline constexpr int kOk = 0;
inline constexpr int kFailure = 1;  // an output could not be written, no window, the game failed
inline constexpr int kUsage = 2;    // a bad command line or key script
inline constexpr int kStopped = 3;  // past --max-game-time, or a game that spun without waiting

}  // namespace host::exit_code
