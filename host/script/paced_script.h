// A key script played at the player's pace, in a window or a page: a timed
// key when its game time comes, as in a headless run; an untimed one once the
// game has waited a moment for it, so that a demo can be followed. Which key
// is pressed when, and when snaps are taken, are ScriptFeed's rules.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "host/time/realtime_clock.h"
#include "host/script/script_feed.h"

namespace host {

class PacedScript {
 public:
  // How long the game waits for an untimed key before it is pressed.
  static constexpr platform::GameDuration kDemoPause = std::chrono::milliseconds(250);

  PacedScript(KeyScript script, ScriptFeed::Snapper snap) : feed_(std::move(script)), snap_(std::move(snap)) {}

  // Does the script still play? The player's keys wait until it is over.
  bool Playing() const { return ended_ == nullptr; }
  // Why it is over: stop::kKeysExhausted, or stop::kOutputFailed when a
  // snap could not be written; nullptr while it plays.
  const char* Ended() const { return ended_; }

  // The game read the last code of a key at game time `now`: timed keys
  // count from here.
  void Read(platform::GameDuration now) { lastRead_ = now; }

  // The game tests for a key with nothing to read (`waitingSince` unset), or
  // has waited for one since wall time `*waitingSince`. Returns the key to
  // press now, if one is due. Waiting with the script used up ends it.
  const ScriptKey* Next(const RealtimeClock& clock, platform::GameDuration wallNow,
                        std::optional<platform::GameDuration> waitingSince);
  // While the game waits for a key since wall time `waitStart`: the wall
  // time at which the next key falls due (none when the script is over).
  std::optional<platform::GameDuration> DueAt(const RealtimeClock& clock, platform::GameDuration waitStart) const;

  std::size_t ItemsLeft() const { return feed_.ItemsLeft(); }
  int NextLine() const { return feed_.NextLine(); }

 private:
  ScriptFeed feed_;
  ScriptFeed::Snapper snap_;
  platform::GameDuration lastRead_{};
  const char* ended_ = nullptr;
};

}  // namespace host
