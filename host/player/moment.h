// What a click or a gamepad's press means depends on the moment of the
// game, as the game tells it at its key tests and waits (platform/phase.h):
// the two gauges are one moment, so that a quick double press stops both.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/keyboard.h"
#include "platform/phase.h"

namespace host {

enum class Moment { kOther, kAim, kGauge, kName, kBoard };

constexpr Moment MomentOf(platform::Phase phase) {
  switch (phase) {
    case platform::Phase::kAim: return Moment::kAim;
    case platform::Phase::kSpeed:
    case platform::Phase::kSpin: return Moment::kGauge;
    case platform::Phase::kName: return Moment::kName;
    case platform::Phase::kBoard: return Moment::kBoard;
    case platform::Phase::kStart:
    case platform::Phase::kRoll:
    case platform::Phase::kClosing: return Moment::kOther;
  }
  return Moment::kOther;
}

// A gauge that nobody stops runs out by itself, and the game goes straight
// on to the next one (or to the roll). A tap or a press meant for the gauge
// that ran out comes a moment too late, and would stop the next gauge at its
// first line: the spin gauge's first line is the most curl there is. So the
// pointer and the gamepad drop what comes within kLate of a gauge running
// out; a key typed on the keyboard is never dropped, as on the old keyboard.
//
// It learns what it needs from the host's questions: each time the game
// asks for a key (Asked) and each code it reads (Read). A gauge stopped by
// Space or Enter read at its last test did not run out.
class GaugeRunOut {
 public:
  using WallTime = std::chrono::microseconds;  // the host's own clock, any epoch
  static constexpr WallTime kLate = std::chrono::milliseconds(250);

  void Asked(platform::Phase phase, WallTime now) {
    if (phase_ && phase != *phase_ && Gauge(*phase_) && !stopped_) ranOut_ = asked_;
    before_ = asked_;
    asked_ = now;
    phase_ = phase;
    stopped_ = false;
  }
  void Read(std::uint8_t code) { stopped_ = stopped_ || code == platform::key::kSpace || code == platform::key::kEnter; }

  // Did a press at `at` come within kLate of the last gauge that ran out?
  // The gauge ran out after its last test, which is when it counts from.
  bool Late(WallTime at) const { return ranOut_ && at >= *ranOut_ && at - *ranOut_ < kLate; }
  // When the game asked before the last time: a press the host hands over
  // between two questions came at some time since then.
  std::optional<WallTime> AskedBefore() const { return before_; }

 private:
  static constexpr bool Gauge(platform::Phase p) { return p == platform::Phase::kSpeed || p == platform::Phase::kSpin; }

  std::optional<platform::Phase> phase_;
  std::optional<WallTime> asked_, before_, ranOut_;
  bool stopped_ = false;  // a stop key was read since the game last asked
};

}  // namespace host
