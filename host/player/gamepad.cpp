#include "host/player/gamepad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/player/pointer.h"
#include "platform/keyboard.h"

namespace host {
namespace {

using Direction = GamepadInput::Direction;

// A and Start presses kept for the game at most: one per gauge.
constexpr std::size_t kMostPresses = 2;
// First steps kept at most, as the keyboard's buffer keeps keys.
constexpr std::size_t kMostOwed = 15;
constexpr double kEighth = std::numbers::pi / 4;
// A direction of the stick holds this far beyond its own eighth of the
// circle, so that a stick held near a border does not step the ring back and
// forth between two directions.
constexpr double kStickKeeps = std::numbers::pi / 18;

// The eighths of the circle, from the right and turning downwards.
constexpr Direction kEighths[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

Direction StickDirection(float x, float y, Direction was) {
  const double reach = std::hypot(x, y);
  if (reach < (was.None() ? GamepadInput::kStickPushed : GamepadInput::kStickRests)) return {};
  const double angle = std::atan2(y, x);
  if (!was.None()) {
    const double off = std::remainder(angle - std::atan2(was.dy, was.dx), 2 * std::numbers::pi);
    if (std::abs(off) <= kEighth / 2 + kStickKeeps) return was;
  }
  return kEighths[static_cast<int>(std::lround(angle / kEighth)) & 7];
}

// Is `part` one axis of the diagonal `whole`?
bool PartOf(Direction part, Direction whole) {
  return part != whole && !part.None() && (part.dx == 0 || part.dx == whole.dx) && (part.dy == 0 || part.dy == whole.dy);
}

// The cursor-pad key of a direction, as 0 and its scan code.
std::vector<std::uint8_t> StepCodes(Direction d) {
  const auto k = StepKeyToward({0, 0}, {static_cast<std::int16_t>(d.dx), static_cast<std::int16_t>(d.dy)});
  if (!k) return {};
  return {0, *k};
}

}  // namespace

GamepadInput::Direction GamepadInput::Held() const {
  const Direction pad{right_ - left_, down_ - up_};
  return pad.None() ? stick_ : pad;
}

void GamepadInput::Button(PadButton b, bool down, WallTime now) {
  switch (b) {
    case PadButton::kUp: up_ = down; break;
    case PadButton::kDown: down_ = down; break;
    case PadButton::kLeft: left_ = down; break;
    case PadButton::kRight: right_ = down; break;
    case PadButton::kA:
    case PadButton::kStart:
      // A pad types no name: A means nothing there, Start ends it.
      if (down && !(b == PadButton::kA && moment_ == Moment::kName) && presses_.size() < kMostPresses)
        presses_.push_back({b, now});
      return;
    case PadButton::kB: return;
  }
  Point(Held(), now);
}

void GamepadInput::Stick(float x, float y, WallTime now) {
  stick_ = StickDirection(x, y, stick_);
  Point(Held(), now);
}

void GamepadInput::Gone(WallTime now) {
  up_ = down_ = left_ = right_ = false;
  stick_ = {};
  Point({}, now);
}

void GamepadInput::Point(Direction d, WallTime now) {
  if (d == held_) return;
  const Direction was = held_;
  held_ = d;
  if (d.None()) {
    // Let go: a first step still waiting for a corner's second switch is
    // made now, so that a short tap moves the ring too.
    if (!owed_.empty()) owed_.back().due = std::min(owed_.back().due, now);
    return;
  }
  // One switch of a corner let go before the other is no new press: the
  // step owed is still the corner's, and the direction left repeats on.
  if (PartOf(d, was)) {
    nextRepeat_ = std::max(nextRepeat_, now + kSettle);
    return;
  }
  // The second switch of a corner while the first step waits for it, or
  // seen only as it falls due (a host looks at its pad from time to time),
  // before the ring has made it: one step, to the corner.
  if (!owed_.empty() && (now < owed_.back().due || PartOf(owed_.back().to, d))) {
    owed_.back().to = d;
    return;
  }
  if (owed_.size() < kMostOwed) owed_.push_back({d, now + kSettle, now});
  nextRepeat_ = now + kRepeatDelay;
}

void GamepadInput::Enter(Moment next) {
  if (next == moment_) return;
  moment_ = next;
  // A press belongs to the moment it was made in: keys typed during the
  // roll are thrown away by the aim, and so are these.
  owed_.clear();
  presses_.clear();
}

std::vector<std::uint8_t> GamepadInput::KeysWanted(platform::Phase phase, bool waits, WallTime now) {
  runOut_.Asked(phase, now);
  Enter(MomentOf(phase));
  switch (moment_) {
    case Moment::kAim: {
      if (!waits) break;
      // What came first goes first: a step pressed before A is made before
      // the Enter that ends the aim.
      if (!owed_.empty() && (presses_.empty() || owed_.front().pressed <= presses_.front().at)) {
        if (now < owed_.front().due) break;
        const Direction to = owed_.front().to;
        owed_.pop_front();
        return StepCodes(to);
      }
      if (!presses_.empty()) {
        presses_.pop_front();
        return {platform::key::kEnter};
      }
      if (owed_.empty() && !held_.None() && now >= nextRepeat_) {
        nextRepeat_ += kRepeatEvery;
        // The game did not ask for a while: no burst of steps to catch up.
        if (nextRepeat_ <= now) nextRepeat_ = now + kRepeatEvery;
        return StepCodes(held_);
      }
      break;
    }
    case Moment::kGauge:
      while (!presses_.empty() && runOut_.Late(presses_.front().at)) presses_.pop_front();
      // A gauge only tests for a key, and stops at Space or Enter.
      if (waits || presses_.empty()) break;
      {
        const PadButton b = presses_.front().button;
        presses_.pop_front();
        return {b == PadButton::kA ? platform::key::kSpace : platform::key::kEnter};
      }
    case Moment::kName:
    case Moment::kBoard:
      if (!waits || presses_.empty()) break;
      presses_.pop_front();
      return {platform::key::kEnter};
    case Moment::kOther:
      break;
  }
  return {};
}

std::optional<GamepadInput::WallTime> GamepadInput::DueAt() const {
  if (moment_ != Moment::kAim) return std::nullopt;
  if (!owed_.empty()) return owed_.front().due;
  if (!held_.None()) return nextRepeat_;
  return std::nullopt;
}

}  // namespace host
