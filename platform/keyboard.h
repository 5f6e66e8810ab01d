// The keyboard as DOS gave it to the game: one code per read, cursor and
// function keys as 0 followed by their scan code.
#pragma once

#include <cstdint>

#include "platform/task.h"

namespace platform {

// The game uses the three awaitables, each saying what the game is doing
// (the phase); a host implements the rest.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // co_await keyboard.Pressed(phase): the key test, "is a code waiting?".
  // Never waits and consumes nothing; the host may take control here (see
  // Interrupted), so a game that only tests can still be stopped.
  auto Pressed(Phase phase) { return Test{{{Wait::Kind::kHost, {}, phase}}, *this}; }
  // co_await keyboard.KeyReady(phase): waits until a code is waiting;
  // consumes nothing. The game's "poll the key test without pause" loop.
  auto KeyReady(Phase phase) { return Ready{{{Wait::Kind::kKey, {}, phase}}, *this}; }
  // co_await keyboard.Key(phase): waits for a code if none is waiting, then
  // returns and consumes it.
  auto Key(Phase phase) { return Read{{{Wait::Kind::kKey, {}, phase}}, *this}; }

  // For hosts and their awaitables.
  // What the game said it was doing at its latest key test or wait for a
  // key; set before the host is asked anything.
  Phase phase() const { return phase_; }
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
  Phase phase_ = Phase::kStart;

  struct Test : detail::Handover {
    Keyboard& kb;
    bool pressed = false;
    bool handedOver = false;
    bool await_ready() {
      kb.phase_ = wait.phase;
      pressed = kb.KeyPressed();
      return !kb.Interrupted();
    }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) noexcept {
      handedOver = true;
      Handover::await_suspend(h);
    }
    // After a hand-over the test tells what is there as the game goes on:
    // the host may have read its input meanwhile, as a key test that looked
    // at the keyboard itself would have.
    bool await_resume() const { return handedOver ? kb.HasKey() : pressed; }
  };
  struct Ready : detail::Handover {
    Keyboard& kb;
    bool await_ready() {
      kb.phase_ = wait.phase;
      return kb.WaitingForKey();
    }
    void await_resume() const noexcept {}
  };
  struct Read : detail::Handover {
    Keyboard& kb;
    bool await_ready() {
      kb.phase_ = wait.phase;
      return kb.HasKey();
    }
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
