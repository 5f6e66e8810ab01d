#include "host/player/pointer.h"

#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace host {
namespace {

constexpr int kStep = stroke::kAimStep;
constexpr int kLeftBound = stroke::kAimLeftBound, kRightBound = stroke::kAimRightBound;
constexpr int kTopBound = stroke::kAimTopBound, kBottomBound = stroke::kAimBottomBound;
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

long long Square(long long v) { return v * v; }
long long Distance2(Point a, Point b) { return Square(a.x - b.x) + Square(a.y - b.y); }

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
      {platform::key::kHome, platform::key::kUp, platform::key::kPgUp},    // dy -1
      {platform::key::kLeft, 0, platform::key::kRight},          // dy 0
      {platform::key::kEnd, platform::key::kDown, platform::key::kPgDn},   // dy +1
  };
  std::uint8_t k = kKeys[Sign(to.y - from.y) + 1][Sign(to.x - from.x) + 1];
  if (k == 0) return std::nullopt;
  return k;
}

std::vector<std::uint8_t> KeysToward(Ring from, Ring to) {
  std::vector<std::uint8_t> codes;
  while (auto k = StepKeyToward(from, to)) {
    Ring next = stroke::StepAim(from, *k);
    if (next == from) break;
    codes.push_back(0);
    codes.push_back(*k);
    from = next;
  }
  return codes;
}

void PointerInput::Enter(Moment next) {
  if (next == moment_) return;
  moment_ = next;
  // What the pointer meant belongs to the moment it was meant for.
  target_.reset();
  fedFrom_.reset();
  confirm_ = dragging_ = pressOnRing_ = tap_ = false;
  stops_ = 0;
  continue_ = false;
  escAsked_.reset();
  escSent_ = false;
}

std::vector<std::uint8_t> PointerInput::KeysWanted(platform::Phase phase, Ring ring, bool waits, WallTime now) {
  runOut_.Asked(phase, now);
  Enter(MomentOf(phase));
  // The ring stands where the aim shows it only once the aim waits (its
  // first tests throw away what was typed during the roll).
  if (moment_ == Moment::kAim && waits) ring_ = ring;

  switch (moment_) {
    case Moment::kAim:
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
    case Moment::kGauge:
      // A press came some time since the game last asked: one that may
      // have come too soon after a gauge ran out is dropped.
      if (stops_ > 0 && runOut_.AskedBefore() && runOut_.Late(*runOut_.AskedBefore())) stops_ = 0;
      if (!waits && stops_ > 0) {
        --stops_;
        return {platform::key::kSpace};
      }
      break;
    case Moment::kBoard:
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
    case Moment::kName:
    case Moment::kOther:
      break;
  }
  return {};
}

void PointerInput::Down(Point p, int reach) {
  held_ = true;
  reach_ = reach > 0 ? reach : 0;
  switch (moment_) {
    case Moment::kAim:
      if (reach_ > 0) {
        // A finger: nothing yet, until it is a drag or a tap.
        dragging_ = tap_ = true;
        downAt_ = p;
        downRing_ = Aimed();
        return;
      }
      if (!OnScreen(p)) return;
      dragging_ = true;
      // The ring where the game shows it, not where it is on its way to:
      // a click strikes only where the player sees the ring.
      if (OnRing(ring_, p)) {
        pressOnRing_ = true;
        target_.reset();
        fedFrom_.reset();
      } else {
        target_ = RingTarget(ring_, p);
        fedFrom_.reset();
        confirm_ = false;
      }
      break;
    case Moment::kGauge:
      if (stops_ < kMostStops) ++stops_;
      break;
    case Moment::kBoard:
      continue_ = true;
      break;
    case Moment::kName:
    case Moment::kOther:
      break;
  }
}

void PointerInput::Move(Point p) {
  if (!held_ || !dragging_ || moment_ != Moment::kAim) return;
  if (reach_ > 0) {
    // A finger that moves further than a tap wobbles drags, and the ring
    // goes with it, by the same amount, so that the finger never hides it.
    if (tap_ && Distance2(p, downAt_) <= Square(reach_ / 2)) return;
    tap_ = false;
    p = {downRing_.x + kRingMiddle + (p.x - downAt_.x), downRing_.y + kRingMiddle + (p.y - downAt_.y)};
  }
  // Dragged past the picture's edge, the ring follows along the edge.
  Point inside{p.x < 0 ? 0 : p.x >= platform::kScreenWidth ? platform::kScreenWidth - 1 : p.x,
               p.y < 0 ? 0 : p.y >= platform::kScreenHeight ? platform::kScreenHeight - 1 : p.y};
  auto t = RingTarget(ring_, inside);
  if (!t || *t == Aimed()) return;
  pressOnRing_ = false;
  target_ = t;
  fedFrom_.reset();
}

void PointerInput::Up(Point p) {
  // A finger's tap takes the ring there, however near the ring it lands:
  // a tap meant to nudge the ring must never strike.
  if (moment_ == Moment::kAim && held_ && reach_ > 0 && tap_ && OnScreen(p)) {
    if (auto t = RingTarget(ring_, p)) {
      target_ = t;
      fedFrom_.reset();
      confirm_ = false;
    }
  }
  if (pressOnRing_ && moment_ == Moment::kAim && OnRing(ring_, p)) confirm_ = true;
  held_ = dragging_ = pressOnRing_ = tap_ = false;
}

void PointerInput::Act() {
  switch (moment_) {
    case Moment::kAim: confirm_ = true; break;
    case Moment::kGauge:
      if (stops_ < kMostStops) ++stops_;
      break;
    case Moment::kBoard: continue_ = true; break;
    case Moment::kName:
    case Moment::kOther: break;
  }
}

PointerInput::EscAnswer PointerInput::Esc(WallTime now, EscFrom from) {
  if (moment_ != Moment::kAim && moment_ != Moment::kBoard) return EscAnswer::kIgnored;
  if (EscAsking(now)) {
    escAsked_.reset();
    escSent_ = true;
    return EscAnswer::kSent;
  }
  escAsked_ = now;
  escFrom_ = from;
  return EscAnswer::kAsking;
}

}  // namespace host
