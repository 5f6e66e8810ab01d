// The keyboard as DOS gave it to the game: one code per read, cursor and
// function keys as 0 followed by their scan code.
#pragma once

#include <cstdint>

#include "platform/task.h"

namespace platform {

// The game uses the three awaitables; a host implements the rest.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // co_await keyboard.Pressed(): the key test, "is a code waiting?". Never
  // waits and consumes nothing; the host may take control here (see
  // Interrupted), so a game that only tests can still be stopped.
  auto Pressed() { return Test{{{Wait::Kind::kHost, {}}}, *this}; }
  // co_await keyboard.KeyReady(): waits until a code is waiting; consumes
  // nothing. The game's "poll the key test without pause" loop.
  auto KeyReady() { return Ready{{{Wait::Kind::kKey, {}}}, *this}; }
  // co_await keyboard.Key(): waits for a code if none is waiting, then
  // returns and consumes it.
  auto Key() { return Read{{{Wait::Kind::kKey, {}}}, *this}; }

  // For hosts and their awaitables.
  // The key test proper: a host may look at its input or press due keys.
  virtual bool KeyPressed() = 0;
  // The game is at its wait for a key (KeyReady): is a code there? Every
  // pass of the wait loop asks, whether or not it then suspends.
  virtual bool WaitingForKey() { return HasKey(); }
  // Is a code waiting right now? No side effects.
  virtual bool HasKey() const = 0;
  // Takes the first waiting code; called only while HasKey().
  virtual std::uint8_t TakeKey() = 0;
  // True when the host wants control back at the next key test.
  virtual bool Interrupted() const { return false; }

 private:
  struct Test : detail::Handover {
    Keyboard& kb;
    bool pressed = false;
    bool await_ready() {
      pressed = kb.KeyPressed();
      return !kb.Interrupted();
    }
    bool await_resume() const noexcept { return pressed; }
  };
  struct Ready : detail::Handover {
    Keyboard& kb;
    bool await_ready() const { return kb.WaitingForKey(); }
    void await_resume() const noexcept {}
  };
  struct Read : detail::Handover {
    Keyboard& kb;
    bool await_ready() const { return kb.HasKey(); }
    std::uint8_t await_resume() { return kb.TakeKey(); }
  };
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
