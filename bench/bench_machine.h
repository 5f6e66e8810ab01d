// The machine the benchmarks run the game on: game time that moves on by
// the game's pacing but never waits, a speaker nobody hears, no keys, no
// files. Only the work itself is measured.
#pragma once

#include "game/state.h"
#include "platform/platform.h"
#include "platform/quiet_machine.h"
#include "screens/screens.h"

namespace bench {

// Unlike a clock that stands still, this one keeps game time, so that a
// speaker can place each tone change where the game paced it.
class UnpacedClock : public platform::Clock {
 public:
  platform::GameDuration Now() const override { return now_; }
  bool Advance(platform::GameDuration step) override {
    now_ += step;
    return true;
  }

 private:
  platform::GameDuration now_{};
};

// The start-up screen made (panel, BallImage, RingImage), as the game has it
// before the first hole. SpeakerT lets a benchmark listen.
template <class SpeakerT = platform::SilentSpeaker>
struct Machine {
  platform::Graphics gfx;
  platform::NoKeys keyboard;
  UnpacedClock clock;
  SpeakerT speaker{clock};
  platform::NoRecordFile scoreFile;
  platform::QuietConsole console;
  platform::EventSink events;
  platform::Platform p{gfx, keyboard, clock, speaker, scoreFile, console, events};
  game::GameState s;

  Machine() { screens::InitScreen(s, p); }
};

}  // namespace bench
