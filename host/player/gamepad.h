// A gamepad, played as the keys a player would press: the D-pad and the left
// stick step the ring as the cursor pad does, once per press and again and
// again while held, at a PC keyboard's repeat; A confirms the aim, stops a
// gauge and goes on from the board; Start is Enter. Like the pointer, it
// presses its keys when the game asks for one, by what the game says it is
// doing, so a recording stays a key script. B is Esc, asked twice: the
// pointer's question (PlayerKeyboard::Pad), not the pad's own.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "host/player/moment.h"
#include "platform/phase.h"

namespace host {

// The buttons that mean something here, by their place on the pad (A is
// the bottom face button, B the right one, whatever they are labelled).
enum class PadButton : std::uint8_t { kA, kB, kStart, kUp, kDown, kLeft, kRight };

class GamepadInput {
 public:
  using WallTime = std::chrono::microseconds;  // the host's own clock, any epoch

  // A PC keyboard's repeat as it comes from the factory: half a second,
  // then 10.9 a second.
  static constexpr WallTime kRepeatDelay = std::chrono::milliseconds(500);
  static constexpr WallTime kRepeatEvery = std::chrono::microseconds(91743);
  // The two switches under a D-pad's corner close a few milliseconds apart:
  // a press waits this long for its second before the ring steps, so that a
  // corner is one diagonal step.
  static constexpr WallTime kSettle = std::chrono::milliseconds(30);
  // The stick points once pushed past this share of its reach, and rests
  // again below the second; a stick at rest that drifts stays well inside.
  static constexpr float kStickPushed = 0.5f;
  static constexpr float kStickRests = 0.35f;

  // A button pressed or let go (B goes to the Esc question instead).
  void Button(PadButton b, bool down, WallTime now);
  // The left stick, each axis from -1 to 1, y growing downwards.
  void Stick(float x, float y, WallTime now);
  // The pad went away: everything it held is let go.
  void Gone(WallTime now);

  // Asked each time the game asks for a key while the type-ahead buffer is
  // empty, as the pointer is (PointerInput::KeysWanted): the codes to press
  // now, or none.
  std::vector<std::uint8_t> KeysWanted(platform::Phase phase, bool waits, WallTime now);
  // Every code the game reads: an A or Start pressed just after a gauge ran
  // out by itself does not stop the next (GaugeRunOut).
  void KeyRead(std::uint8_t code) { runOut_.Read(code); }
  // When the ring's next step falls due while the game aims (a press's
  // first step, or the repeat of a held direction), for the host to ask
  // again then.
  std::optional<WallTime> DueAt() const;

  // A direction on the cursor pad: -1, 0 or 1 along each axis, y down.
  struct Direction {
    int dx = 0, dy = 0;
    bool operator==(const Direction&) const = default;
    bool None() const { return dx == 0 && dy == 0; }
  };

 private:
  void Enter(Moment next);
  void Point(Direction d, WallTime now);
  Direction Held() const;

  Moment moment_ = Moment::kOther;
  bool up_ = false, down_ = false, left_ = false, right_ = false;  // the D-pad
  Direction stick_;
  Direction held_;  // where the pad points now

  // Each press's first step, until the ring has made it, oldest first.
  struct Owed {
    Direction to;
    WallTime due;
    WallTime pressed;
  };
  std::deque<Owed> owed_;
  WallTime nextRepeat_{};

  // A and Start presses not yet taken, oldest first.
  struct Press {
    PadButton button;
    WallTime at;
  };
  std::deque<Press> presses_;
  GaugeRunOut runOut_;
};

}  // namespace host
