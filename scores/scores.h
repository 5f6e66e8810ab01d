// The score file, the score board and the name entry.
#pragma once

#include <string>

#include "game/state.h"
#include "platform/platform.h"

namespace scores {

// Reads the score file or creates it with the defaults; when it can be
// neither opened nor created, tells the console and returns false: the
// program ends with exit code 1.
[[nodiscard]] bool LoadScores(game::GameState& s, platform::Platform& p);
// Puts the table in ascending order of totals and writes the whole file.
void SortAndSaveScores(game::GameState& s, platform::Platform& p);
// Returns the typed name, 0..10 code page 437 characters, typed on from
// `name` (empty for the game as it always was).
platform::Task<std::string> EnterName(game::GameState& s, platform::Platform& p, std::string name = {});
// Takes the round's total from Strokes (a game for several: each player's
// from Totals, best first): enters and saves it if it beats entry 10, the
// player's name already typed when the host named the players; shows the
// board, and sets QuitRequested when the answer is Esc.
platform::Task<> ShowScoreBoard(game::GameState& s, platform::Platform& p);

}  // namespace scores
