// Game time: the only clock the game sees. It advances by the game's own
// delays and pacing (and, in a window, while the game waits for a key).
#pragma once

#include <chrono>

#include "platform/game_time.h"
#include "platform/task.h"

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;

  // co_await clock.Delay(ms, phase): the DOS delay, the game waits this
  // long, doing `phase` (a gauge, the closing screen).
  auto Delay(int milliseconds, Phase phase) { return Step{*this, std::chrono::milliseconds(milliseconds), phase}; }
  // co_await clock.Pace(step, phase): paces work that the old machine did
  // at its own speed (roll steps, tone requests); game time moves on by
  // `step`. On game time this never suspends; a real-time host suspends the
  // game only while game time runs ahead of its wall clock.
  auto Pace(GameDuration step, Phase phase) { return Step{*this, step, phase}; }

  // Current game time since the start of the run. For the platform's own
  // use (timed keys, sound, recordings); the game never asks.
  virtual GameDuration Now() const = 0;

  // Moves game time on by `step` (never back). Returns true when the game
  // may go on at once; false hands control to the host until game time
  // Now() is due (or for as long as the host wants control).
  virtual bool Advance(GameDuration step) = 0;

 private:
  struct Step : detail::Handover {
    Step(Clock& c, GameDuration s, Phase p) : detail::Handover{{Wait::Kind::kTime, {}, p}}, clock(c), step(s) {}
    Clock& clock;
    GameDuration step;
    bool await_ready() {
      if (clock.Advance(step)) return true;
      wait.until = clock.Now();
      return false;
    }
    void await_resume() const noexcept {}
  };
};

}  // namespace platform
