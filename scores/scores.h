// The score file, the score board and the name entry.
#pragma once

#include <string>

#include "game/state.h"
#include "platform/platform.h"

namespace scores {

// Reads the score file or creates it with the defaults; ends the program
// when it can be neither opened nor created.
void LoadScores(game::GameState& s, platform::Platform& p);
void SortAndSaveScores(game::GameState& s, platform::Platform& p);
// Returns the typed name, 0..10 code page 437 characters.
std::string EnterName(game::GameState& s, platform::Platform& p);
void ShowScoreBoard(game::GameState& s, platform::Platform& p);

}  // namespace scores
