#include "scores/scores.h"

namespace scores {

void LoadScores(game::GameState& s, platform::Platform&) {
  for (auto& n : s.ScoreTable.Names) n = NameSlot{2, {'Q', 'o'}};
  s.ScoreTable.Scores.fill(40);
}
void SortAndSaveScores(game::GameState&, platform::Platform&) {}
std::string EnterName(game::GameState&, platform::Platform&) { return {}; }
void ShowScoreBoard(game::GameState& s, platform::Platform& p) {
  s.LastKey = p.keyboard.ReadKey();
  if (s.LastKey == 27) s.QuitRequested = true;
}

}  // namespace scores
