// Game time for a run on a key script alone (headless, a browser demo at
// fast pace): it moves only when the game delays or paces itself, or waits
// for a timed key; it never reads the wall clock.
#pragma once

#include "platform/clock.h"

namespace host {

class GameClock : public platform::Clock {
 public:
  // Game time never passes `limit`: a step beyond it stops at it, and the
  // game is handed to the host, which ends the run (stop::kMaxGameTime).
  explicit GameClock(platform::GameDuration limit = platform::GameDuration::max()) : limit_(limit) {}
  platform::GameDuration Now() const override { return now_; }
  platform::GameDuration Limit() const { return limit_; }
  bool Overran() const { return overran_; }
  // Moves on to `t`, never back: the game waited for a key due then.
  bool AdvanceTo(platform::GameDuration t) { return t <= now_ || Advance(t - now_); }

  bool Advance(platform::GameDuration step) override {
    if (overran_) return false;
    if (step <= platform::GameDuration::zero()) return true;
    if (step > limit_ - now_) {
      now_ = limit_;
      overran_ = true;
      return false;
    }
    now_ += step;
    return true;
  }

 private:
  platform::GameDuration now_{};
  platform::GameDuration limit_;
  bool overran_ = false;
};

}  // namespace host
