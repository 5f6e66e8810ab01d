// The machine the benchmarks run the game on: game time that never waits,
// a speaker that hears nothing, no keys, no files. Only the work itself is
// measured.
#pragma once

#include <stdexcept>

#include "game/state.h"
#include "platform/platform.h"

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

class SilentSpeaker : public platform::Speaker {
 public:
  using Speaker::Speaker;

 protected:
  void OnChange(const platform::ToneChange&) override {}
};

// Nothing here waits for a player; a benchmark that asks for a key is wrong.
class NoKeyboard : public platform::Keyboard {
 public:
  bool KeyPressed() override { return false; }
  void WaitForKey() override { throw std::logic_error("a benchmark waited for a key"); }
  std::uint8_t ReadKey() override { throw std::logic_error("a benchmark read a key"); }
};

class NoFile : public platform::RecordFile {
 public:
  bool OpenExisting() override { return false; }
  bool Create() override { return false; }
  std::size_t ReadRecord(std::span<std::uint8_t>) override { return 0; }
  bool WriteRecord(std::span<const std::uint8_t>) override { return false; }
  bool Close() override { return true; }
};

class NoConsole : public platform::Console {
 public:
  void Message(std::string_view) override {}
};

// A machine with the start-up screen made (panel, BallImage, RingImage), as
// the game has it before the first hole. `Speaker` lets a benchmark listen.
template <class SpeakerT = SilentSpeaker>
struct Machine {
  platform::Graphics gfx;
  NoKeyboard keyboard;
  UnpacedClock clock;
  SpeakerT speaker{clock};
  NoFile scoreFile;
  NoConsole console;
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
