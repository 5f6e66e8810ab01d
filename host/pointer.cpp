#include "host/pointer.h"

#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace platform::host {
namespace {

// The aim's rules as the keys keep them: a step of 10 is made only while
// the ring is strictly inside these, each axis on its own.
constexpr int kStep = 10;
constexpr int kLeftBound = 5, kRightBound = 620, kTopBound = 10, kBottomBound = 330;
// The ring's middle, from its top-left corner.
constexpr int kRingMiddle = 5;
constexpr int kRingSize = 11;
// Two stop presses at most wait: one per gauge.
constexpr int kMostStops = 2;

int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Along one axis: the place nearest to `want` that steps from `at` reach.
// Going down stops at the first place at or below `low`, going up at the
// first at or above `high`; a start beyond a bound stays where it is.
int Nearest(int at, int want, int low, int high) {
  int lo = at > low ? at - kStep * ((at - low + kStep - 1) / kStep) : at;
  int hi = at < high ? at + kStep * ((high - at + kStep - 1) / kStep) : at;
  int k = FloorDiv(want - at + kStep / 2, kStep);  // a tie goes right or down
  long long t = at + static_cast<long long>(k) * kStep;
  return static_cast<int>(t < lo ? lo : t > hi ? hi : t);
}

int Sign(int v) { return (v > 0) - (v < 0); }

Ring Stepped(Ring r, std::uint8_t scan) {
  namespace key = platform::key;
  auto left = [&] { if (r.x > kLeftBound) r.x = static_cast<std::int16_t>(r.x - kStep); };
  auto right = [&] { if (r.x < kRightBound) r.x = static_cast<std::int16_t>(r.x + kStep); };
  auto up = [&] { if (r.y > kTopBound) r.y = static_cast<std::int16_t>(r.y - kStep); };
  auto down = [&] { if (r.y < kBottomBound) r.y = static_cast<std::int16_t>(r.y + kStep); };
  switch (scan) {
    case key::kUp: up(); break;
    case key::kDown: down(); break;
    case key::kLeft: left(); break;
    case key::kRight: right(); break;
    case key::kHome: left(); up(); break;
    case key::kPgUp: right(); up(); break;
    case key::kEnd: left(); down(); break;
    case key::kPgDn: right(); down(); break;
    default: break;
  }
  return r;
}

}  // namespace

std::optional<Ring> RingTarget(Ring ring, Point p) {
  if (!OnScreen(p)) return std::nullopt;
  return Ring{static_cast<std::int16_t>(Nearest(ring.x, p.x - kRingMiddle, kLeftBound, kRightBound)),
              static_cast<std::int16_t>(Nearest(ring.y, p.y - kRingMiddle, kTopBound, kBottomBound))};
}

bool OnRing(Ring ring, Point p) {
  return p.x >= ring.x && p.x < ring.x + kRingSize && p.y >= ring.y && p.y < ring.y + kRingSize;
}

std::optional<std::uint8_t> StepKeyToward(Ring from, Ring to) {
  namespace key = platform::key;
  static constexpr std::uint8_t kKeys[3][3] = {
      // dx -1, 0, +1
      {key::kHome, key::kUp, key::kPgUp},    // dy -1
      {key::kLeft, 0, key::kRight},          // dy 0
      {key::kEnd, key::kDown, key::kPgDn},   // dy +1
  };
  std::uint8_t k = kKeys[Sign(to.y - from.y) + 1][Sign(to.x - from.x) + 1];
  if (k == 0) return std::nullopt;
  return k;
}

std::vector<std::uint8_t> KeysToward(Ring from, Ring to) {
  std::vector<std::uint8_t> codes;
  while (auto k = StepKeyToward(from, to)) {
    Ring next = Stepped(from, *k);
    if (next == from) break;
    codes.push_back(0);
    codes.push_back(*k);
    from = next;
  }
  return codes;
}

void PointerInput::Enter(Phase next) {
  if (next == phase_) return;
  phase_ = next;
  // What the pointer meant belongs to the moment it was meant for.
  target_.reset();
  fedFrom_.reset();
  confirm_ = dragging_ = pressOnRing_ = false;
  stops_ = 0;
  continue_ = false;
  escAsked_.reset();
  escSent_ = false;
}

std::vector<std::uint8_t> PointerInput::KeysWanted(const GameView& game, bool waits) {
  const bool inRound = game.holeNo >= 1 && game.holeNo <= 9;
  if (inRound) drained_ = false;
  if (waits) {
    if (inRound) {
      ring_ = game.ring;
      Enter(Phase::kAim);
    } else {
      Enter(game.holeNo >= 10 ? (drained_ ? Phase::kBoard : Phase::kName) : Phase::kOther);
    }
  } else if (inRound) {
    // The gauges test right after the aim; the aim's own first tests, after
    // the roll, change nothing that matters (keys typed then are thrown away).
    Enter(phase_ == Phase::kAim || phase_ == Phase::kGauge ? Phase::kGauge : Phase::kOther);
  } else {
    if (game.holeNo >= 10) drained_ = true;
    Enter(Phase::kOther);
  }

  switch (phase_) {
    case Phase::kAim:
      if (!waits) break;
      if (escSent_) {
        escSent_ = false;
        return {platform::key::kEsc};
      }
      if (target_) {
        auto k = StepKeyToward(ring_, *target_);
        // A step that moved nothing would be sent for ever.
        if (!k || (fedFrom_ && *fedFrom_ == ring_)) {
          target_.reset();
          fedFrom_.reset();
        } else {
          fedFrom_ = ring_;
          return {0, *k};
        }
      }
      if (confirm_) {
        confirm_ = false;
        return {platform::key::kEnter};
      }
      break;
    case Phase::kGauge:
      if (!waits && stops_ > 0) {
        --stops_;
        return {platform::key::kSpace};
      }
      break;
    case Phase::kBoard:
      if (!waits) break;
      if (escSent_) {
        escSent_ = false;
        return {platform::key::kEsc};
      }
      if (continue_) {
        continue_ = false;
        return {platform::key::kEnter};
      }
      break;
    case Phase::kName:
    case Phase::kOther:
      break;
  }
  return {};
}

void PointerInput::Down(Point p) {
  held_ = true;
  switch (phase_) {
    case Phase::kAim:
      if (!OnScreen(p)) return;
      dragging_ = true;
      if (OnRing(Aimed(), p)) {
        pressOnRing_ = true;
      } else {
        target_ = RingTarget(ring_, p);
        fedFrom_.reset();
        confirm_ = false;
      }
      break;
    case Phase::kGauge:
      if (stops_ < kMostStops) ++stops_;
      break;
    case Phase::kBoard:
      continue_ = true;
      break;
    case Phase::kName:
    case Phase::kOther:
      break;
  }
}

void PointerInput::Move(Point p) {
  if (!held_ || !dragging_ || phase_ != Phase::kAim) return;
  // Dragged past the picture's edge, the ring follows along the edge.
  Point inside{p.x < 0 ? 0 : p.x >= kScreenWidth ? kScreenWidth - 1 : p.x,
               p.y < 0 ? 0 : p.y >= kScreenHeight ? kScreenHeight - 1 : p.y};
  auto t = RingTarget(ring_, inside);
  if (!t || *t == Aimed()) return;
  pressOnRing_ = false;
  target_ = t;
  fedFrom_.reset();
}

void PointerInput::Up(Point) {
  if (pressOnRing_ && phase_ == Phase::kAim) confirm_ = true;
  held_ = dragging_ = pressOnRing_ = false;
}

PointerInput::EscAnswer PointerInput::Esc(WallTime now) {
  if (phase_ != Phase::kAim && phase_ != Phase::kBoard) return EscAnswer::kIgnored;
  if (EscAsking(now)) {
    escAsked_.reset();
    escSent_ = true;
    return EscAnswer::kSent;
  }
  escAsked_ = now;
  return EscAnswer::kAsking;
}

}  // namespace platform::host
