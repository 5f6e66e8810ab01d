// The machine the benchmarks run the game on: game time that never waits,
// a speaker that hears nothing, no keys, no files. Only the work itself is
// measured.
#pragma once

#include <stdexcept>

#include "game/state.h"
#include "platform/platform.h"
#include "platform/quiet_machine.h"

namespace bench {

// Game time moves on by the game's pacing; nothing ever sleeps.
class UnpacedClock : public platform::Clock {
 public:
  platform::GameDuration Now() const override { return now_; }

 protected:
  void Advance(platform::GameDuration step) override { now_ += step; }

 private:
  platform::GameDuration now_{};
};

// Nothing here waits for a player; a benchmark that asks for a key is wrong.
class NoKeyboard : public platform::Keyboard {
 public:
  bool KeyPressed() override { return false; }
  void WaitForKey() override { throw std::logic_error("a benchmark waited for a key"); }
  std::uint8_t ReadKey() override { throw std::logic_error("a benchmark read a key"); }
};

// A machine with the start-up screen made (panel, BallImage, RingImage), as
// the game has it before the first hole. `Speaker` lets a benchmark listen.
template <class SpeakerT = platform::SilentSpeaker>
struct Machine {
  platform::Graphics gfx;
  NoKeyboard keyboard;
  UnpacedClock clock;
  SpeakerT speaker{clock};
  platform::NoRecordFile scoreFile;
  platform::QuietConsole console;
  platform::EventSink events;
  platform::Platform p{gfx, keyboard, clock, speaker, scoreFile, console, events};
  game::GameState s;

  Machine();
};

}  // namespace bench

#include "screens/screens.h"

template <class SpeakerT>
bench::Machine<SpeakerT>::Machine() {
  screens::InitScreen(s, p);
}
