// Game time: the only clock the game sees. It advances by the game's own
// delays and pacing (and, in a window, while the game waits for a key).
#pragma once

#include <chrono>

namespace platform {

using GameDuration = std::chrono::microseconds;

class Clock {
 public:
  virtual ~Clock() = default;
  // The DOS delay: the game waits this long.
  void Delay(int milliseconds) { Advance(std::chrono::milliseconds(milliseconds)); }
  // Paces work that the old machine did at its own speed (roll steps, tone
  // requests): game time moves on by `step`; a real-time back end sleeps
  // when game time runs ahead of the wall clock.
  void Pace(GameDuration step) { Advance(step); }

  // Current game time since the start of the run. For the platform's own
  // use (timed keys, sound, recordings); the game never asks.
  virtual GameDuration Now() const = 0;

 protected:
  virtual void Advance(GameDuration step) = 0;
};

}  // namespace platform
