// Mouse and touch, played as the keys a player would press: the ring's reach
// on its 10-pixel grid, the cursor keys that carry it to a point, and what a
// click or a tap means at each moment of the game, as the game tells it at
// its key tests and waits. The game never learns of a pointer, and a recording stays
// a key script.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/picture/layout.h"
#include "host/player/moment.h"
#include "platform/phase.h"
#include "stroke/stroke.h"

namespace host {

// The ring's top-left corner, as AimX and AimY hold it.
using Ring = stroke::AimPoint;

// Where the ring would stand, nearest to the screen pixel p with its middle,
// among the places the cursor keys can take it from `ring`: its 10-pixel
// grid, within its bounds. Nothing for a pixel off the screen.
std::optional<Ring> RingTarget(Ring ring, Point p);
// Does the pixel lie on the ring's 11x11 image?
bool OnRing(Ring ring, Point p);
// The scan code of the cursor-pad key that takes the ring one step towards
// `to` (diagonally while both axes differ), or nothing when it is there.
std::optional<std::uint8_t> StepKeyToward(Ring from, Ring to);
// The codes, 0 and a scan code per key, that carry the ring from `from` to
// `to` under the aim's bounds; they stop short where the keys cannot go on.
std::vector<std::uint8_t> KeysToward(Ring from, Ring to);

class PointerInput {
 public:
  using WallTime = std::chrono::microseconds;  // the host's own clock, any epoch
  static constexpr WallTime kEscConfirm = std::chrono::seconds(2);

  // The host calls this each time the game asks for a key while the
  // type-ahead buffer is empty: with `waits` when the game waits for one,
  // without when it only tests for one; `phase` is what the game said it is
  // doing, `ring` where the game shows the ring (AimX, AimY), `now` the wall
  // clock. It returns the codes to press now, as typed keys, or none.
  std::vector<std::uint8_t> KeysWanted(platform::Phase phase, Ring ring, bool waits, WallTime now);
  // Every code the game reads, from whatever typed it: a gauge stopped by a
  // key did not run out by itself (GaugeRunOut).
  void KeyRead(std::uint8_t code) { runOut_.Read(code); }

  // The pointer, on screen pixels (off the screen too, see OnScreen): a
  // button pressed or a finger down, moved while held, let go.
  //
  // A mouse (`reach` 0) aims where it presses and strikes by a click on the
  // ring as the game shows it (its 11x11 image), pressed and let go there.
  // A finger only aims: it covers the ring and lands a few pixels off, so
  // with a finger (`reach`: a finger's half-width in screen pixels) a drag
  // carries the ring by as much as the finger moves, from wherever it
  // starts, and a tap, let go where it was put down, takes the ring to the
  // tap. A finger never strikes: the big button does (Act).
  void Down(Point p, int reach = 0);
  void Move(Point p);
  void Up(Point p);

  // The page's one big button: strikes while aiming, stops a gauge, goes on
  // from the board; nothing elsewhere. Like a click, a press that comes just
  // after a gauge ran out does not stop the next one.
  void Act();

  // The Esc button (a right-click in the window, a gamepad's B). Esc
  // abandons a round or ends the game, so it takes a second press within
  // kEscConfirm, from either; only while aiming and on the board, where Esc
  // means that (as the game last told it).
  enum class EscAnswer { kIgnored, kAsking, kSent };
  enum class EscFrom { kPointer, kGamepad };
  EscAnswer Esc(WallTime now, EscFrom from = EscFrom::kPointer);
  // Who asked the question that is waiting, for the words that tell it.
  EscFrom EscAskedFrom() const { return escFrom_; }
  // Is a first Esc press waiting for its second (to be told outside the
  // picture), and until when?
  bool EscAsking(WallTime now) const { return escAsked_ && now - *escAsked_ <= kEscConfirm; }
  // Would Esc end the game (on the board), rather than abandon the round?
  bool EscEndsGame() const { return moment_ == Moment::kBoard; }
  std::optional<WallTime> EscAskEnds() const {
    if (!escAsked_) return std::nullopt;
    return *escAsked_ + kEscConfirm;
  }

 private:
  void Enter(Moment next);
  Ring Aimed() const { return target_.value_or(ring_); }

  Moment moment_ = Moment::kOther;
  Ring ring_;  // as the game last showed it

  std::optional<Ring> target_;
  std::optional<Ring> fedFrom_;  // where the ring stood when the last step key went
  bool confirm_ = false;
  bool held_ = false, dragging_ = false, pressOnRing_ = false;
  // A finger's press: its reach, where it went down, where the ring stood
  // then, and whether it is still a tap.
  int reach_ = 0;
  Point downAt_;
  Ring downRing_;
  bool tap_ = false;
  int stops_ = 0;
  bool continue_ = false;
  std::optional<WallTime> escAsked_;
  EscFrom escFrom_ = EscFrom::kPointer;
  bool escSent_ = false;
  GaugeRunOut runOut_;
};

}  // namespace host
