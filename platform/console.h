// The text console (before the graphics screen opens) and the program's end.
#pragma once

#include <string_view>

namespace platform {

class Console {
 public:
  virtual ~Console() = default;
  // Writes a code page 437 message as one line, in the console's own
  // encoding.
  virtual void Message(std::string_view cp437) = 0;
};

// Thrown to end the program with an exit code; main catches it. Nothing in
// the game holds a file open across a call that may throw it.
struct ProgramEnd {
  int exitCode = 0;
};

// Thrown by a back end when the run is over from outside the game: the key
// script ran out, the window was closed, a signal arrived.
struct RunStopped {
  const char* reason = "";
};

[[noreturn]] inline void EndProgram(int exitCode) { throw ProgramEnd{exitCode}; }

}  // namespace platform
