// A machine for unit tests: keys queued by the test, a clock that only
// counts, a speaker and an event sink that record, a score file in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/platform.h"

namespace testing_support {

// Game time that only counts; every step is kept. Past `open` it hands the
// game over, as a real-time host's clock does while game time runs ahead.
class CountingClock : public platform::Clock {
 public:
  platform::GameDuration Now() const override { return now_; }
  std::vector<platform::GameDuration> steps;  // every advance, in order
  platform::GameDuration open = platform::GameDuration::max();

  bool Advance(platform::GameDuration step) override {
    now_ += step;
    steps.push_back(step);
    return now_ <= open;
  }

 private:
  platform::GameDuration now_{};
};

// The test's keyboard. Codes are queued up front and wait all at once,
// unless Pause() splits them (codes queued after a pause are pressed only
// once the game waits for a key) or At() gives them a moment of game time
// (so a key can be pressed "during the roll" or "after the 50th line"; the
// keyboard needs the clock for those). Waiting for a key lets game time run
// on to the next timed code; waiting with nothing queued ends the run (Play
// returns false), as a finished key script does.
class FakeKeyboard : public platform::Keyboard {
 public:
  explicit FakeKeyboard(platform::Clock* clock = nullptr) : clock_(clock) {}

  std::deque<std::uint8_t> codes;  // queued, in order
  void Press(std::initializer_list<std::uint8_t> c) { codes.insert(codes.end(), c); }
  void Pause() { pauses_.push_back(read_ + codes.size()); }
  void At(platform::GameDuration at, std::initializer_list<std::uint8_t> c) {
    for (auto code : c) {
      due_[read_ + codes.size()] = at;
      codes.push_back(code);
    }
  }
  void Now(std::initializer_list<std::uint8_t> c) { At(clock_->Now(), c); }
  std::size_t Left() const { return codes.size(); }

  bool KeyPressed() override { return HasKey(); }
  bool HasKey() const override { return !codes.empty() && !Paused() && !Later(); }
  bool WaitingForKey() override {
    ++waits;
    if (onWait) onWait();
    return HasKey();
  }
  std::uint8_t TakeKey() override {
    auto c = codes.front();
    codes.pop_front();
    due_.erase(read_++);
    return c;
  }
  bool Interrupted() const override { return interrupted; }

  // The game waits for a key: the player goes on past a pause, and game
  // time runs on to a timed code. False when nothing is left to press.
  bool Arrive() {
    if (codes.empty()) return false;
    while (Paused()) pauses_.pop_front();
    if (Later()) clock_->Advance(due_.at(read_) - clock_->Now());
    return true;
  }

  std::function<void()> onWait;  // called at every pass of the game's wait for a key
  int waits = 0;                 // passes of that wait
  bool interrupted = false;      // the host wants control at every key test

 private:
  bool Paused() const { return !pauses_.empty() && pauses_.front() == read_; }
  bool Later() const {
    auto it = due_.find(read_);
    return it != due_.end() && it->second > clock_->Now();
  }
  platform::Clock* clock_;
  std::deque<std::size_t> pauses_;  // read counts at which the player pauses
  std::map<std::size_t, platform::GameDuration> due_;  // read count -> when that code is typed
  std::size_t read_ = 0;
};

class RecordingSpeaker : public platform::Speaker {
 public:
  explicit RecordingSpeaker(const platform::Clock& c) : platform::Speaker(c) {}
  std::vector<int> requests;                  // every Sound request, as asked
  std::vector<platform::ToneChange> changes;  // effective changes, 0 = silence

 protected:
  void OnRequest(int hz) override { requests.push_back(hz); }
  void OnChange(const platform::ToneChange& c) override { changes.push_back(c); }
};

class MemoryRecordFile : public platform::RecordFile {
 public:
  bool exists = false;
  bool canOpen = true, canCreate = true, canWrite = true;
  std::vector<std::uint8_t> bytes;  // the file on "disk"
  int creates = 0, writes = 0;

  bool OpenExisting() override { return open_ = exists && canOpen; }
  bool Create() override {
    ++creates;
    if (!canCreate) return false;
    pending_.clear();
    return open_ = creating_ = true;
  }
  std::size_t ReadRecord(std::span<std::uint8_t> r) override {
    std::size_t n = std::min(r.size(), bytes.size());
    std::copy_n(bytes.begin(), n, r.begin());
    return n;
  }
  bool WriteRecord(std::span<const std::uint8_t> r) override {
    ++writes;
    if (!canWrite) return false;
    pending_.assign(r.begin(), r.end());
    return true;
  }
  bool Close() override {
    if (creating_ && canWrite) {
      bytes = pending_;
      exists = true;
    }
    creating_ = open_ = false;
    return true;
  }

 private:
  bool open_ = false, creating_ = false;
  std::vector<std::uint8_t> pending_;
};

class CapturingConsole : public platform::Console {
 public:
  std::string text;
  void Message(std::string_view cp437) override { text.append(cp437); }
};

class RecordingEvents : public platform::EventSink {
 public:
  std::vector<platform::StrokeEvent> strokes;
  std::vector<std::pair<int, bool>> rounds;
  void Stroke(const platform::StrokeEvent& e) override { strokes.push_back(e); }
  void Round(const platform::RoundEvent& e) override { rounds.emplace_back(e.total, e.qualified); }
};

// Plays a game operation on a test keyboard (one with Arrive()): at each
// wait for a key the keyboard presses what it holds; with nothing left the
// operation is ended where it stands. Returns whether it ended by itself.
template <class Keys, class T>
bool PlayOn(Keys& keyboard, platform::Task<T> task,
            std::conditional_t<std::is_void_v<T>, void*, T*> result = nullptr) {
  return platform::Drive(
      std::move(task), [&](const platform::Wait& w) { return w.kind == platform::Wait::Kind::kKey && keyboard.Arrive(); },
      result);
}

// The result of an operation played to its end; empty when it was ended.
template <class Keys, class T>
std::optional<T> ResultOn(Keys& keyboard, platform::Task<T> task) {
  T value{};
  if (!PlayOn(keyboard, std::move(task), &value)) return std::nullopt;
  return value;
}

// Everything together, wired as a Platform.
struct FakeMachine {
  platform::Graphics gfx;
  CountingClock clock;
  FakeKeyboard keyboard{&clock};
  RecordingSpeaker speaker{clock};
  MemoryRecordFile scoreFile;
  CapturingConsole console;
  RecordingEvents events;
  platform::Platform p{gfx, keyboard, clock, speaker, scoreFile, console, events};

  template <class T>
  bool Play(platform::Task<T> task) {
    return PlayOn(keyboard, std::move(task));
  }
  template <class T>
  std::optional<T> Result(platform::Task<T> task) {
    return ResultOn(keyboard, std::move(task));
  }
};

}  // namespace testing_support
