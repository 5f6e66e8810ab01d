#include "game/party.h"

#include <algorithm>

#include "game/game.h"

namespace game {

platform::Task<> PlayPartyRound(GameState& s, platform::Platform& p) {
  const int players = static_cast<int>(s.Players.size());
  // Each player's own stroke counter, which runs on across the holes as a
  // lone player's does; a round given up ends at 101, like a lone one.
  std::vector<std::int16_t> strokes(static_cast<std::size_t>(players), 1);
  std::vector<bool> gaveUp(static_cast<std::size_t>(players), false);
  for (int hole = 1; hole <= 9; ++hole) {
    for (int i = 0; i < players; ++i) {
      if (gaveUp[static_cast<std::size_t>(i)]) continue;
      s.Player = i + 1;
      s.HoleNo = static_cast<std::int16_t>(hole);
      s.Strokes = strokes[static_cast<std::size_t>(i)];
      co_await PlayHole(s, p);
      strokes[static_cast<std::size_t>(i)] = s.Strokes;
      if (s.HoleNo > 9) gaveUp[static_cast<std::size_t>(i)] = true;
      WipePlayfield(p.gfx);
    }
    if (std::all_of(gaveUp.begin(), gaveUp.end(), [](bool b) { return b; })) break;
  }
  s.Player = 0;
  s.Totals.clear();
  for (std::int16_t n : strokes) s.Totals.push_back(static_cast<std::int16_t>(n - 1));
}

}  // namespace game
