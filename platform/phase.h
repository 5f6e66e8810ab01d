// What the game is doing when it tests for a key, waits for one or lets game
// time pass. The game says it at every such point, in its own terms, so that
// a host can help the player (a pointer, a gamepad, a hint beside the
// picture) without guessing it from the order of the calls.
#pragma once

#include <cstdint>

namespace platform {

enum class Phase : std::uint8_t {
  kStart,    // before the first stroke: the score file, the start-up screen
  kAim,      // the ring moves with the cursor pad; Enter or Space strikes, Esc abandons
  kSpeed,    // the speed gauge runs; Space or Enter stops it
  kSpin,     // the spin gauge runs; Space or Enter stops it
  kRoll,     // the ball rolls, the jingle plays; keys typed now are thrown away
  kName,     // a qualifying round's name is typed, Enter ends it
  kBoard,    // the score board: Esc ends the game, any other key plays again
  kClosing,  // the closing screen fades out
};

}  // namespace platform
