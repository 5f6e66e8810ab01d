// A machine with nothing attached: no keys, a clock that stands still, a
// speaker nobody hears, no score file, a console nobody reads. For tools
// that run pieces of the game in-process (the icon, the shot finder,
// benchmarks).
#pragma once

#include "platform/platform.h"

namespace platform {

// Any wait for a key ends the run: nothing will ever be typed.
class NoKeys : public Keyboard {
 public:
  bool KeyPressed() override { return false; }
  void WaitForKey() override { throw RunStopped{"no keys"}; }
  std::uint8_t ReadKey() override { throw RunStopped{"no keys"}; }
};

class StillClock : public Clock {
 public:
  GameDuration Now() const override { return {}; }

 protected:
  void Advance(GameDuration) override {}
};

class SilentSpeaker : public Speaker {
 public:
  using Speaker::Speaker;

 protected:
  void OnChange(const ToneChange&) override {}
};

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

}  // namespace platform
