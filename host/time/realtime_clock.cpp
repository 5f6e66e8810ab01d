#include "host/time/realtime_clock.h"

namespace host {

RealtimeClock::RealtimeClock(Host& host) : host_(host), origin_(host.WallNow()) {}

void RealtimeClock::FollowWall() {
  platform::GameDuration t = host_.WallNow() - origin_;
  if (t > now_) now_ = t;
}

bool RealtimeClock::Advance(platform::GameDuration step) {
  if (step > platform::GameDuration::zero()) now_ += step;
  // Deadlines, not durations: each step is due at a fixed wall time, so a
  // sleep that overshoots is taken from the next one instead of adding up.
  const platform::GameDuration due = WallAt(now_);
  const platform::GameDuration wall = host_.WallNow();
  if (wall < due) return false;
  if (wall - due > kMaxLag) origin_ += wall - due - kMaxLag;
  return host_.Busy();
}

bool RealtimeClock::CatchUp(platform::GameDuration t) {
  const platform::GameDuration due = WallAt(t);
  while (host_.WallNow() < due)
    if (!host_.Rest(due)) return false;
  return true;
}

}  // namespace host
