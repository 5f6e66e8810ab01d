// Game time for a run on a key script alone (headless, a browser demo at
// fast pace): it moves only when the game delays or paces itself, or waits
// for a timed key; it never reads the wall clock.
#pragma once

#include "host/script_feed.h"
#include "platform/clock.h"

namespace platform::host {

class GameClock : public Clock {
 public:
  // Game time never passes `limit`: a step beyond it stops at it, and the
  // game is handed to the host, which ends the run (stop::kMaxGameTime).
  explicit GameClock(GameDuration limit = GameDuration::max()) : limit_(limit) {}
  GameDuration Now() const override { return now_; }
  GameDuration Limit() const { return limit_; }
  bool Overran() const { return overran_; }
  // Moves on to `t`, never back: the game waited for a key due then.
  bool AdvanceTo(GameDuration t) { return t <= now_ || Advance(t - now_); }

  bool Advance(GameDuration step) override {
    if (overran_) return false;
    if (step <= GameDuration::zero()) return true;
    if (step > limit_ - now_) {
      now_ = limit_;
      overran_ = true;
      return false;
    }
    now_ += step;
    return true;
  }

 private:
  GameDuration now_{};
  GameDuration limit_;
  bool overran_ = false;
};

}  // namespace platform::host
