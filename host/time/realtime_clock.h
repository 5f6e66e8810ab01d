// Game time in a window: it keeps pace with the wall clock. A delay moves
// game time on and then sleeps until the wall clock has caught up, so the
// gauges run at their real speed; while the game waits for a key, game time
// follows the wall clock.
#pragma once

#include <chrono>

#include "platform/clock.h"

namespace host {

class RealtimeClock : public platform::Clock {
 public:
  // What the clock needs of the machine around it.
  class Host {
   public:
    virtual ~Host() = default;
    // The wall clock, from any fixed start; it never goes back.
    virtual platform::GameDuration WallNow() = 0;
    // Lets time pass until the wall clock reaches `until`, or less when
    // something needs doing first (input, a frame to show). False when the
    // run is to end.
    virtual bool Rest(platform::GameDuration until) = 0;
    // Game time moved on without a rest; cheap housekeeping. False when the
    // host wants control (the run is to end).
    virtual bool Busy() = 0;
  };

  // A machine that falls behind (a slow frame, a busy system) catches up by
  // at most this much; past it the lost time is forgiven rather than made
  // up by a rushed gauge.
  static constexpr platform::GameDuration kMaxLag = std::chrono::milliseconds(50);

  explicit RealtimeClock(Host& host);

  platform::GameDuration Now() const override { return now_; }
  // The game waits for a key: game time catches up with the wall clock.
  void FollowWall();
  // Game time goes on from `t` as of now (after a stretch on game time
  // alone, a demo at fast pace).
  void StartAt(platform::GameDuration t) {
    now_ = t;
    origin_ = host_.WallNow() - t;
  }
  // The wall time at which game time `t` falls due.
  platform::GameDuration WallAt(platform::GameDuration t) const { return origin_ + t; }

  // Moves game time on; false when its wall time is still to come (the
  // game waits for it: CatchUp) or the host wants control.
  bool Advance(platform::GameDuration step) override;
  // Rests until the wall clock reaches game time `t`; false when the run
  // is to end first.
  bool CatchUp(platform::GameDuration t);

 private:
  Host& host_;
  platform::GameDuration now_{};
  platform::GameDuration origin_{};  // wall time of game time 0, moved on by forgiven lag
};

}  // namespace host
