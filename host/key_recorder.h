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
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace platform::host {

class KeyTiming {
 public:
  // A key went into the type-ahead buffer at game time `now`; returns its
  // +MS, or nothing for a key pressed while the game waited on an empty buffer.
  std::optional<int> Entered(GameDuration now, bool bufferWasEmpty, bool gameWaiting) const;
  // The game read the last code in the buffer at `now`.
  void Emptied(GameDuration now) { lastRead_ = now; }

 private:
  GameDuration lastRead_{};
};

// The script token of one key's codes: a key name, a one-character quoted
// text, or code:N.
std::string KeyToken(std::span<const std::uint8_t> codes);

class KeyRecorder {
 public:
  explicit KeyRecorder(std::ostream& out);
  ~KeyRecorder() { Finish(); }

  void Key(std::span<const std::uint8_t> codes, std::optional<int> afterMs);
  // A line of its own, as a # comment.
  void Comment(std::string_view text);
  // Writes out the line being filled.
  void Finish();

 private:
  void EndLine();

  std::ostream& out_;
  std::string line_;
  bool textOpen_ = false;  // line_ ends in a quoted text that can take more characters
};

}  // namespace platform::host
