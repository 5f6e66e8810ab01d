// Recording the keys played in the window as a key script that the headless
// runner plays back to the same strokes.
//
// A key script presses a key without +MS when the game waits with nothing to
// read, and a key with +MS that long after the game read the previous one
// (when the type-ahead buffer last ran empty). So a key that arrives while
// the game waits for one, with nothing in the buffer, is written without
// +MS; any other key (stopping a gauge, typed during the roll and thrown
// away by the next aim, or typed ahead behind other keys) is written with
// the game time that passed since the buffer last ran empty, 0 when it was
// not empty. On replay each key then reaches the same key test as it did.
//
// Ctrl+Break empties the buffer, so the keys it found there were never
// read: they are taken out of the recording again, and the break takes the
// place of the first of them. Keys are therefore written once the game has
// read them (or at the end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace host {

class KeyTiming {
 public:
  // A key went into the type-ahead buffer at game time `now`; returns its
  // +MS, or nothing for a key pressed while the game waited on an empty buffer.
  std::optional<int> Entered(platform::GameDuration now, bool bufferWasEmpty, bool gameWaiting) const;
  // The game read the last code in the buffer at `now`.
  void Emptied(platform::GameDuration now) { lastRead_ = now; }

 private:
  platform::GameDuration lastRead_{};
};

// The script token of one key's codes: a key name ("Up", "Enter"), a key
// with its modifiers where the BIOS table gives those codes ("ctrl+Left",
// "alt+A", "ctrl+Break" for 0 and 0), a one-character quoted text, or code:N
// when nothing else names it.
std::string KeyToken(std::span<const std::uint8_t> codes);

class KeyRecorder {
 public:
  // Takes the script's text as it is settled, a line or more at a time, each
  // line with its line end.
  using Writer = std::function<void(std::string_view)>;

  // `heading`, when given, opens the script: the line naming the course it
  // is played on (CourseTagLine), and the one naming its players
  // (PlayersTagLine) after it in a game for several.
  explicit KeyRecorder(Writer write, std::string_view heading = {});
  // Into a stream, flushed line by line, so that a recording outlives a
  // program that dies.
  explicit KeyRecorder(std::ostream& out, std::string_view heading = {})
      : KeyRecorder([&out](std::string_view text) { out << text << std::flush; }, heading) {}
  ~KeyRecorder() { Finish(); }

  // A key went into the type-ahead buffer, unread as yet.
  void Key(std::span<const std::uint8_t> codes, std::optional<int> afterMs);
  // Ctrl+Break went in: the keys still unread are dropped, and the break is
  // timed as the first of them was (`afterMs` when there were none).
  void Break(std::optional<int> afterMs);
  // The game read from the buffer: `keys` keys are left unread in it (the
  // last ones recorded); the keys before them are written.
  void Unread(std::size_t keys);
  // A line of its own, as a # comment.
  void Comment(std::string_view text);
  // Writes out everything, the line being filled too.
  void Finish();

 private:
  struct Entry {
    std::vector<std::uint8_t> codes;  // none for a comment
    std::optional<int> afterMs;
    std::string comment;
  };

  void WriteSettled();
  void WriteKey(std::span<const std::uint8_t> codes, std::optional<int> afterMs);
  void EndLine();

  Writer write_;
  std::deque<Entry> held_;     // recorded, not yet written
  std::size_t heldKeys_ = 0;   // the keys among them
  std::size_t unread_ = 0;     // the last of them, still in the buffer
  std::string line_;
  bool textOpen_ = false;  // line_ ends in a quoted text that can take more characters
};

}  // namespace host
