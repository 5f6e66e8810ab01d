/*
 * Looks at the script's next key, checks whether it is due, and only then takes it from the feed.
 * Timed keys are measured in game time from the last Read, untimed ones in wall time from the
 * start of the wait. Once ended_ is set, no more keys are given out.
 */
#include "host/script/paced_script.h"

namespace host {

const ScriptKey* PacedScript::Next(const RealtimeClock& clock, platform::GameDuration wallNow,
                                   std::optional<platform::GameDuration> waitingSince) {
  if (!Playing()) return nullptr;
  // Snaps before a wait show what the player would be looking at.
  if (waitingSince && !feed_.TakeSnaps(snap_)) {
    ended_ = stop::kOutputFailed;
    return nullptr;
  }
  const ScriptKey* k = feed_.NextKey();
  if (!k) {
    if (waitingSince) ended_ = stop::kKeysExhausted;
    return nullptr;
  }
  const bool due = k->afterMs ? clock.Now() >= ScriptFeed::DueTime(*k, lastRead_)
                              : waitingSince && wallNow >= *waitingSince + kDemoPause;
  if (!due) return nullptr;
  // NextKey has just found a key, so nullptr here can only mean a failed snap.
  k = feed_.TakeKey(snap_);
  if (!k) ended_ = stop::kOutputFailed;
  return k;
}

std::optional<platform::GameDuration> PacedScript::DueAt(const RealtimeClock& clock, platform::GameDuration waitStart) const {
  if (!Playing()) return std::nullopt;
  const ScriptKey* k = feed_.NextKey();
  if (!k) return std::nullopt;
  if (k->afterMs) return clock.WallAt(ScriptFeed::DueTime(*k, lastRead_));
  return waitStart + kDemoPause;
}

}  // namespace host
