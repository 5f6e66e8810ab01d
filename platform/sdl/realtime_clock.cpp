#include "platform/sdl/realtime_clock.h"

namespace platform::sdl {

RealtimeClock::RealtimeClock(Host& host) : host_(host), origin_(host.WallNow()) {}

void RealtimeClock::FollowWall() {
  GameDuration t = host_.WallNow() - origin_;
  if (t > now_) now_ = t;
}

void RealtimeClock::Advance(GameDuration step) {
  if (step > GameDuration::zero()) now_ += step;
  // Deadlines, not durations: each step is due at a fixed wall time, so a
  // sleep that overshoots is taken from the next one instead of adding up.
  const GameDuration due = WallAt(now_);
  GameDuration wall = host_.WallNow();
  if (wall < due) {
    do {
      host_.Rest(due);
      wall = host_.WallNow();
    } while (wall < due);
    return;
  }
  host_.Busy();
  if (wall - due > kMaxLag) origin_ += wall - due - kMaxLag;
}

}  // namespace platform::sdl
