// The keyboard of a game that a person plays (a window, a page): the
// type-ahead buffer that every way of playing types into, a key script
// played at the player's pace (the player's own keys stay out while it
// plays), and the pointer and the gamepad, whose clicks and presses become
// keys when the game asks for one, as the game says what it is doing. Every
// key that goes in can be recorded as a key script. The host looks at its
// input only when the game hands over, and calls in here with what it found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "game/state.h"
#include "host/player/gamepad.h"
#include "host/script/key_recorder.h"
#include "host/script/paced_script.h"
#include "host/player/pointer.h"
#include "host/time/realtime_clock.h"
#include "host/dos/type_ahead.h"
#include "platform/keyboard.h"

namespace host {

class ScriptKeyboard;

class PlayerKeyboard final : public platform::Keyboard {
 public:
  // `clock` is the game's; `wall` the host's wall clock; `state` the game's
  // variables, where the pointer finds the ring.
  PlayerKeyboard(RealtimeClock& clock, RealtimeClock::Host& wall, const game::GameState& state)
      : clock_(clock), wall_(wall), state_(state) {}

  // Keyboard.
  bool KeyPressed() override;
  bool HasKey() const override;
  std::uint8_t TakeKey() override;
  bool Interrupted() const override { return handOver && handOver(); }

  // Asked at every key test: true when the host wants control there (input
  // to look at, a frame to show, the run to end).
  std::function<bool()> handOver;

  // The game waits for a key (a kKey wait came back to the host): presses
  // what is due now, the script's next key or the pointer's. True when a
  // code is waiting, and the game goes on.
  bool AtWait();
  // Whether the game waits for a key, and since when (wall time).
  bool Waiting() const { return waitingSince_.has_value(); }
  // While it waits: the wall time at which the script's next key or the
  // gamepad's next step falls due.
  std::optional<platform::GameDuration> DueAt() const;

  // A keystroke the player typed (already the game's codes). Kept out while
  // a script plays; a keystroke that does not fit the buffer is lost, as on
  // the old keyboard, and bufferFull is told.
  void Type(std::span<const std::uint8_t> codes);
  // Ctrl+Break: the buffer is emptied and 0 and 0 go in (TypeAhead::Break).
  // Kept out while a script plays, like every key.
  void Break();
  // The buffer was full and a typed keystroke was lost: the BIOS beeped.
  std::function<void()> bufferFull;
  // The pointer: the host hands it its events, then calls AtWait() again
  // while the game waits.
  PointerInput& pointer() { return pointer_; }

  // A gamepad's buttons and left stick (host/player/gamepad.h), now on the wall
  // clock: the host hands them over as they come, then calls AtWait() again
  // while the game waits, and at DueAt() while a direction is held. B is
  // the pointer's Esc question, asked from the pad; its answer is returned.
  // The pad's keys stay out while a script plays, as the player's do.
  PointerInput::EscAnswer Pad(PadButton b, bool down);
  void PadStick(float x, float y);
  // The pad went away: what it held is let go.
  void PadGone();

  // A key script at the player's pace; `ended` is told once, with why
  // (stop::kKeysExhausted, or stop::kOutputFailed when a snap failed), when
  // it is over and the keyboard is the player's.
  void Play(KeyScript script, ScriptFeed::Snapper snap, std::function<void(const char*)> ended);
  bool ScriptPlays() const { return script_ && script_->Playing(); }
  std::size_t ScriptItemsLeft() const { return script_ ? script_->ItemsLeft() : 0; }
  int ScriptNextLine() const { return script_ ? script_->NextLine() : 0; }

  // A key script on game time in its place (a demo at fast pace), until
  // Delegate(nullptr): the clock is the host's business meanwhile.
  void Delegate(ScriptKeyboard* keys) { fast_ = keys; }

  // Writes every key that goes in to `recorder`, timed as a replay needs.
  void Record(KeyRecorder* recorder) { recorder_ = recorder; }

 private:
  bool Press(std::span<const std::uint8_t> codes);
  void PressBreak();
  void FeedScript(bool waiting);
  void FeedPointer(bool waits);
  void FeedPad(bool waits);

  RealtimeClock& clock_;
  RealtimeClock::Host& wall_;
  const game::GameState& state_;
  TypeAhead buffer_;
  PointerInput pointer_;
  GamepadInput pad_;
  std::optional<PacedScript> script_;
  std::function<void(const char*)> scriptEnded_;
  ScriptKeyboard* fast_ = nullptr;
  KeyRecorder* recorder_ = nullptr;
  KeyTiming timing_;
  std::optional<platform::GameDuration> waitingSince_;
};

}  // namespace host
