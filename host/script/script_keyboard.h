// The keyboard of a run on game time (headless, a browser demo at fast
// pace): presses the keys of a key script when the game is ready for them
// (the rules are ScriptFeed's), on game time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/time/game_clock.h"
#include "host/script/script_feed.h"
#include "host/dos/type_ahead.h"
#include "platform/keyboard.h"

namespace host {

// A wait for a key jumps game time forward to a timed key, or presses the
// next untimed one; waiting with the script used up ends the run
// (stop::kKeysExhausted).
class ScriptKeyboard : public platform::Keyboard {
 public:
  using Snapper = ScriptFeed::Snapper;
  // A key test that finds nothing this many times without game time moving
  // means the game spins without waiting; the run is stopped (stop::kStalled).
  static constexpr long kMaxIdlePolls = 1'000'000;

  ScriptKeyboard(KeyScript script, GameClock& clock, Snapper snap);

  bool KeyPressed() override;
  bool HasKey() const override { return !buffer_.Empty(); }
  std::uint8_t TakeKey() override;
  bool Interrupted() const override { return stopReason_ != nullptr; }

  // The game waits for a key: takes the snaps due, moves game time on to a
  // timed key and presses it, or presses the next untimed one. False when
  // the run must end instead (StopReason() says why).
  bool Feed();
  // Why the keyboard stopped the run; nullptr while it goes on.
  const char* StopReason() const { return stopReason_; }

  // Script items not yet used (keys not yet pressed, snaps not yet taken).
  std::size_t ItemsLeft() const { return feed_.ItemsLeft(); }
  // The script line of the first item not yet used (0 when none is left).
  int NextLine() const { return feed_.NextLine(); }

 private:
  void PressNextKey();

  ScriptFeed feed_;
  GameClock& clock_;
  Snapper snap_;
  TypeAhead buffer_;
  // When the game read the last code of the previous key (timed keys count
  // from here); the start of the run before the first.
  platform::GameDuration lastRead_{};
  platform::GameDuration idleSince_{platform::GameDuration::min()};
  long idlePolls_ = 0;
  const char* stopReason_ = nullptr;
};

// Plays a run on game time with keys from `keyboard`, until the game ends
// or the run must stop. Game time never waits here: the only waits that
// reach the host are for keys, and those the script answers at once. Returns
// why the run stopped (stop::kKeysExhausted and the rest), nullptr when the
// game ended by itself.
template <class T>
const char* PlayOut(platform::Running<T>& run, GameClock& clock, ScriptKeyboard& keyboard) {
  for (platform::Wait w = run.Resume(); w.kind != platform::Wait::Kind::kEnded; w = run.Resume()) {
    if (clock.Overran()) return stop::kMaxGameTime;
    if (keyboard.StopReason()) return keyboard.StopReason();
    if (w.kind == platform::Wait::Kind::kKey && !keyboard.Feed()) return keyboard.StopReason();
  }
  return nullptr;
}

}  // namespace host
