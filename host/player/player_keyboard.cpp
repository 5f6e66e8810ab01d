#include "host/player/player_keyboard.h"

#include <utility>

#include "host/script/script_keyboard.h"

namespace host {

bool PlayerKeyboard::KeyPressed() {
  if (fast_) return fast_->KeyPressed();
  if (buffer_.Empty()) {
    FeedScript(false);
    FeedPointer(false);
    FeedPad(false);
  }
  return !buffer_.Empty();
}

bool PlayerKeyboard::HasKey() const { return fast_ ? fast_->HasKey() : !buffer_.Empty(); }

std::uint8_t PlayerKeyboard::TakeKey() {
  if (fast_) return fast_->TakeKey();
  waitingSince_.reset();
  const std::uint8_t code = buffer_.Pop();
  pointer_.KeyRead(code);
  pad_.KeyRead(code);
  if (recorder_) recorder_->Unread(buffer_.Keystrokes());
  if (buffer_.Empty()) {
    // Timed keys, of a script or a recording, count from here.
    timing_.Emptied(clock_.Now());
    if (script_) script_->Read(clock_.Now());
  }
  return code;
}

bool PlayerKeyboard::AtWait() {
  if (fast_) return fast_->HasKey();
  if (!waitingSince_) waitingSince_ = wall_.WallNow();
  // While the game waits for a key, its time is the wall clock's.
  clock_.FollowWall();
  FeedScript(true);
  FeedPointer(true);
  FeedPad(true);
  return !buffer_.Empty();
}

std::optional<platform::GameDuration> PlayerKeyboard::DueAt() const {
  if (fast_ || !buffer_.Empty() || !waitingSince_) return std::nullopt;
  std::optional<platform::GameDuration> due = pad_.DueAt();
  if (ScriptPlays()) {
    const std::optional<platform::GameDuration> key = script_->DueAt(clock_, *waitingSince_);
    if (key && (!due || *key < *due)) due = key;
  }
  return due;
}

PointerInput::EscAnswer PlayerKeyboard::Pad(PadButton b, bool down) {
  if (b != PadButton::kB) {
    pad_.Button(b, down, wall_.WallNow());
    return PointerInput::EscAnswer::kIgnored;
  }
  if (!down || fast_ || ScriptPlays()) return PointerInput::EscAnswer::kIgnored;
  return pointer_.Esc(wall_.WallNow(), PointerInput::EscFrom::kGamepad);
}

void PlayerKeyboard::PadStick(float x, float y) { pad_.Stick(x, y, wall_.WallNow()); }

void PlayerKeyboard::PadGone() { pad_.Gone(wall_.WallNow()); }

void PlayerKeyboard::Type(std::span<const std::uint8_t> codes) {
  // While a key script plays, the player's keys stay out of the game.
  if (fast_ || ScriptPlays()) return;
  if (!Press(codes) && !codes.empty() && bufferFull) bufferFull();
}

void PlayerKeyboard::Break() {
  if (fast_ || ScriptPlays()) return;
  PressBreak();
}

void PlayerKeyboard::Play(KeyScript script, ScriptFeed::Snapper snap, std::function<void(const char*)> ended) {
  script_.emplace(std::move(script), std::move(snap));
  scriptEnded_ = std::move(ended);
}

bool PlayerKeyboard::Press(std::span<const std::uint8_t> codes) {
  const bool wasEmpty = buffer_.Empty();
  if (!buffer_.Push(codes)) return false;
  if (recorder_) recorder_->Key(codes, timing_.Entered(clock_.Now(), wasEmpty, Waiting()));
  return true;
}

void PlayerKeyboard::PressBreak() {
  const bool wasEmpty = buffer_.Empty();
  buffer_.Break();
  if (recorder_) recorder_->Break(timing_.Entered(clock_.Now(), wasEmpty, Waiting()));
}

void PlayerKeyboard::FeedScript(bool waiting) {
  if (!ScriptPlays() || !buffer_.Empty()) return;
  if (const ScriptKey* k = script_->Next(clock_, wall_.WallNow(), waiting ? waitingSince_ : std::nullopt)) {
    if (k->breaks) PressBreak();
    else Press(k->codes);
  } else if (!script_->Playing() && scriptEnded_) {
    std::exchange(scriptEnded_, nullptr)(script_->Ended());
  }
}

// Mouse and touch, as keys pressed when the game asks for them. Asked while
// a script plays too, so that the pointer is in step when the player takes
// over.
void PlayerKeyboard::FeedPointer(bool waits) {
  if (!buffer_.Empty()) return;
  const auto codes = pointer_.KeysWanted(phase(), {state_.AimX, state_.AimY}, waits, wall_.WallNow());
  if (!codes.empty() && !ScriptPlays()) Press(codes);
}

// The gamepad, as keys pressed when the game asks for them; asked while a
// script plays too, so that what was pressed meanwhile is spent.
void PlayerKeyboard::FeedPad(bool waits) {
  if (!buffer_.Empty()) return;
  const auto codes = pad_.KeysWanted(phase(), waits, wall_.WallNow());
  if (!codes.empty() && !ScriptPlays()) Press(codes);
}

}  // namespace host
