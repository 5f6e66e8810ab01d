// The rules for pressing a key script's keys, the same in every host, and
// the reasons a run is stopped from outside the game.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "host/script/key_script.h"
#include "platform/game_time.h"

namespace host {

// Why a run was stopped from outside the game.
namespace stop {
inline constexpr const char* kKeysExhausted = "keys-exhausted";
inline constexpr const char* kMaxGameTime = "max-game-time";
inline constexpr const char* kStalled = "stalled";
inline constexpr const char* kOutputFailed = "error";
inline constexpr const char* kWindowClosed = "window-closed";
inline constexpr const char* kSignal = "signal";
}  // namespace stop

// The keys of a script, pressed by one set of rules in every host. An
// untimed key is pressed only when the game waits with nothing to read, so
// the game's own discarding of type-ahead never swallows it; a timed key
// (+MS) once game time reaches MS after the game read the previous key.
// snap: items are taken just before the key that follows them is pressed,
// or when the game next waits.
class ScriptFeed {
 public:
  // Writes a snapshot; false when it could not.
  using Snapper = std::function<bool(const std::string& path)>;

  explicit ScriptFeed(KeyScript script) : script_(std::move(script)) {}

  // The next key, past any snaps; nullptr when none is left.
  const ScriptKey* NextKey() const;
  // When a timed key falls due, the previous key having been read at `lastRead`.
  static platform::GameDuration DueTime(const ScriptKey& k, platform::GameDuration lastRead) {
    return lastRead + std::chrono::milliseconds(*k.afterMs);
  }
  // Is the next key to be pressed now? `waiting`: the game waits for a key
  // with nothing to read.
  bool KeyDue(platform::GameDuration now, platform::GameDuration lastRead, bool waiting) const;
  // Takes the snaps before the next key; false when one failed (that snap
  // is not taken again).
  bool TakeSnaps(const Snapper& snap);
  // Takes the next key, after its snaps; nullptr when a snap failed or no
  // key is left.
  const ScriptKey* TakeKey(const Snapper& snap);

  // Items not yet used, and the script line of the first of them (0: none).
  std::size_t ItemsLeft() const { return script_.size() - next_; }
  int NextLine() const;

 private:
  KeyScript script_;
  std::size_t next_ = 0;
};

}  // namespace host
