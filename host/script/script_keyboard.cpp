/*
 * Refills the type-ahead buffer from the script, and only once the buffer is empty. KeyPressed
 * presses a timed key if game time has already reached it, while Feed moves the clock there
 * itself. TakeKey notes the time from which the next timed key counts.
 */
#include "host/script/script_keyboard.h"

namespace host {

ScriptKeyboard::ScriptKeyboard(KeyScript script, GameClock& clock, Snapper snap)
    : feed_(std::move(script)), clock_(clock), snap_(std::move(snap)) {}

void ScriptKeyboard::PressNextKey() {
  const ScriptKey* k = feed_.TakeKey(snap_);
  // Both callers have seen a key ahead, so this means a failed snap.
  if (!k) {
    stopReason_ = stop::kOutputFailed;
    return;
  }
  if (k->breaks) buffer_.Break();
  else buffer_.Push(k->codes);  // a key that does not fit is lost
}

bool ScriptKeyboard::KeyPressed() {
  if (!buffer_.Empty()) return true;
  // The buffer is empty, so the previous key has been read and lastRead_
  // holds when.
  if (feed_.KeyDue(clock_.Now(), lastRead_, false)) {
    PressNextKey();
    return !buffer_.Empty();
  }
  if (clock_.Now() != idleSince_) {
    idleSince_ = clock_.Now();
    // The first empty test at a given time counts as 0, so the run stalls on the 1,000,002nd.
    idlePolls_ = 0;
  } else if (++idlePolls_ > kMaxIdlePolls) {
    stopReason_ = stop::kStalled;
  }
  return false;
}

bool ScriptKeyboard::Feed() {
  while (buffer_.Empty()) {
    if (stopReason_) return false;
    if (!feed_.TakeSnaps(snap_)) {
      stopReason_ = stop::kOutputFailed;
      return false;
    }
    const ScriptKey* k = feed_.NextKey();
    if (!k) {
      stopReason_ = stop::kKeysExhausted;
      return false;
    }
    if (k->afterMs && !clock_.AdvanceTo(ScriptFeed::DueTime(*k, lastRead_))) {
      stopReason_ = stop::kMaxGameTime;
      return false;
    }
    PressNextKey();
  }
  return !stopReason_;
}

std::uint8_t ScriptKeyboard::TakeKey() {
  std::uint8_t code = buffer_.Pop();
  // A cursor key's 0 and scan code are two reads; only the second sets the time.
  if (buffer_.Empty()) lastRead_ = clock_.Now();
  return code;
}

}  // namespace host
