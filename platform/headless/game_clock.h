// Game time for a headless run: it moves only when the game delays or paces
// itself, or waits for a timed key; it never reads the wall clock.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"

namespace platform::headless {

// Why a headless run was stopped from outside the game (RunStopped::reason).
inline constexpr const char* kKeysExhausted = "keys-exhausted";
inline constexpr const char* kMaxGameTime = "max-game-time";
inline constexpr const char* kStalled = "stalled";

class GameClock : public Clock {
 public:
  // Past `limit` of game time the run is stopped (RunStopped{kMaxGameTime}).
  explicit GameClock(GameDuration limit = GameDuration::max()) : limit_(limit) {}
  GameDuration Now() const override { return now_; }
  GameDuration Limit() const { return limit_; }
  // Moves on to `t`, never back: the game waited for a key due then.
  void AdvanceTo(GameDuration t) {
    if (t > now_) Advance(t - now_);
  }

 protected:
  void Advance(GameDuration step) override {
    if (step <= GameDuration::zero()) return;
    if (step > limit_ - now_) {
      now_ = limit_;
      throw RunStopped{kMaxGameTime};
    }
    now_ += step;
  }

 private:
  GameDuration now_{};
  GameDuration limit_;
};

}  // namespace platform::headless
