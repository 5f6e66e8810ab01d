/*
 * Plays a key script into a small code buffer on game time. A single index walks the script once,
 * past keys and snaps alike. A poll takes a key only if it is already due, while Feed moves the
 * clock forward to it. Delays count from the moment the buffer was last emptied, and a stop reason
 * is kept when the script cannot go on.
 */
#include "backends/headless/script_keyboard.h"

#include <variant>

namespace platform::headless {

ScriptKeyboard::ScriptKeyboard(KeyScript script, GameClock& clock, Snapper snap)
    : script_(std::move(script)), clock_(clock), snap_(std::move(snap)) {}

const ScriptKey* ScriptKeyboard::NextKey() const {
  for (std::size_t i = next_; i < script_.size(); ++i)
    if (auto* k = std::get_if<ScriptKey>(&script_[i])) return k;
  return nullptr;
}

int ScriptKeyboard::NextLine() const {
  if (next_ == script_.size()) return 0;
  return std::visit([](const auto& item) { return item.line; }, script_[next_]);
}

// Only for a key with afterMs set: with the last read at 2000 ms and afterMs 150, it is due at
// 2150 ms.
GameDuration ScriptKeyboard::DueTime(const ScriptKey& k) const {
  return lastRead_ + std::chrono::milliseconds(*k.afterMs);
}

bool ScriptKeyboard::TakeSnaps() {
  while (next_ < script_.size()) {
    auto* s = std::get_if<ScriptSnap>(&script_[next_]);
    if (!s) break;
    ++next_;  // first, so that a failing snap is not taken again
    if (snap_ && !snap_(s->path)) {
      stopReason_ = kSnapFailed;
      return false;
    }
  }
  return true;
}

void ScriptKeyboard::PressNextKey() {
  if (!TakeSnaps()) return;
  // Callers have checked that a key is left, so past the snaps next_ stands on it. Codes that do
  // not fit are dropped whole, yet the key is used up.
  const auto& k = std::get<ScriptKey>(script_[next_++]);
  if (buffer_.size() + k.codes.size() <= kBufferCodes) buffer_.insert(buffer_.end(), k.codes.begin(), k.codes.end());
}

bool ScriptKeyboard::KeyPressed() {
  if (!buffer_.empty()) return true;
  // The buffer is empty, so the previous key has been read and lastRead_
  // holds when.
  if (const ScriptKey* k = NextKey(); k && k->afterMs && clock_.Now() >= DueTime(*k)) {
    PressNextKey();
    return !buffer_.empty();
  }
  // Repeated empty polls at one clock time mean the game is spinning without moving time, which
  // would never end.
  if (clock_.Now() != idleSince_) {
    idleSince_ = clock_.Now();
    idlePolls_ = 0;
  } else if (++idlePolls_ > kMaxIdlePolls) {
    stopReason_ = kStalled;
  }
  return false;
}

bool ScriptKeyboard::Feed() {
  while (buffer_.empty()) {
    if (stopReason_ || !TakeSnaps()) return false;
    const ScriptKey* k = NextKey();
    if (!k) {
      stopReason_ = kKeysExhausted;
      return false;
    }
    // An untimed key skips this and goes in at once.
    if (k->afterMs && !clock_.AdvanceTo(DueTime(*k))) {
      stopReason_ = kMaxGameTime;
      return false;
    }
    PressNextKey();
  }
  return !stopReason_;
}

std::uint8_t ScriptKeyboard::TakeKey() {
  std::uint8_t code = buffer_.front();
  buffer_.pop_front();
  if (buffer_.empty()) lastRead_ = clock_.Now();
  return code;
}

}  // namespace platform::headless
