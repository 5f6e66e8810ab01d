// What a click or a gamepad's press means depends on the moment of the
// game, as the game tells it at its key tests and waits (platform/phase.h):
// the two gauges are one moment, so that a quick double press stops both.
#pragma once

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

}  // namespace host
