// A machine with nothing attached: no keys, a clock that stands still, a
// speaker nobody hears, no score file, a console nobody reads. For tools
// that run pieces of the game in-process (the icon, the shot finder,
// benchmarks).
#pragma once

#include "platform/platform.h"

namespace platform {

// Nothing will ever be typed: a host driving these ends the run at the
// first wait for a key.
class NoKeys : public Keyboard {
 public:
  bool KeyPressed() override { return false; }
  bool HasKey() const override { return false; }
  std::uint8_t TakeKey() override { return 0; }
};

class StillClock : public Clock {
 public:
  GameDuration Now() const override { return {}; }
  bool Advance(GameDuration) override { return true; }
};

class SilentSpeaker : public Speaker {
 public:
  using Speaker::Speaker;

 protected:
  void OnChange(const ToneChange&) override {}
};

// Runs a game operation on a machine that never makes it wait (these parts,
// or a clock that only counts); true when it ran to its end, false when it
// stopped at a wait for a key.
template <class T>
bool RunWithoutWaiting(Task<T> task) {
  return Drive(std::move(task), [](const Wait&) { return false; });
}

class NoRecordFile : public RecordFile {
 public:
  bool OpenExisting() override { return false; }
  bool Create() override { return false; }
  std::size_t ReadRecord(std::span<std::uint8_t>) override { return 0; }
  bool WriteRecord(std::span<const std::uint8_t>) override { return false; }
  bool Close() override { return true; }
};

class QuietConsole : public Console {
 public:
  void Message(std::string_view) override {}
};

// The whole machine with nothing attached, with a screen to draw on: what
// the icon, the shot finder and the course drawer play the game on.
struct QuietMachine {
  Graphics gfx;
  NoKeys keys;
  StillClock clock;
  SilentSpeaker speaker{clock};
  NoRecordFile file;
  QuietConsole console;
  EventSink events;
  Platform p{gfx, keys, clock, speaker, file, console, events};

  QuietMachine() = default;
  QuietMachine(const QuietMachine&) = delete;
  QuietMachine& operator=(const QuietMachine&) = delete;
};

}  // namespace platform
