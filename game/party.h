// A round for several players on one machine: on each hole they play in
// turn, each from the hole's start until the ball drops, with the game's own
// drawing, roll and wipe. The round for one player is PlayRound, untouched.
#pragma once

#include "game/state.h"
#include "platform/platform.h"

namespace game {

// One round for the players of s.Players: the hole is drawn afresh for
// each turn and wiped after it; "Slag" counts the strokes of the player at
// the ring as if they played alone. Esc at the aim gives up the round of
// that player (100), and the others play on. Leaves each player's total in
// Totals, in turn order.
platform::Task<> PlayPartyRound(GameState& s, platform::Platform& p);

}  // namespace game
