// The keyboard as DOS gave it to the game: one code per read, cursor and
// function keys as 0 followed by their scan code.
#pragma once

#include <cstdint>

namespace platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Is a code waiting? Never waits, consumes nothing.
  virtual bool KeyPressed() = 0;
  // Waits until a code is waiting; consumes nothing. This is the game's
  // "poll the key test without pause" loop, without spinning a processor.
  virtual void WaitForKey() = 0;
  // Waits for a code if none is waiting, then returns and consumes it.
  virtual std::uint8_t ReadKey() = 0;
};

// Scan codes of the cursor pad (second code after a 0).
namespace key {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kSpace = 32;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
}  // namespace key

}  // namespace platform
