// The ball's roll: from the aim and the gauge readings to a velocity, then
// step by step over the course, finding walls and the cup by the colours
// on the screen; the sink jingle and the palette flash after a drop.
#include <cmath>

#include "course/course.h"
#include "platform/colours.h"
#include "stroke/stroke.h"

namespace stroke {
namespace {

constexpr double kFriction = 0.985;
constexpr double kStopBelow = 0.2;
using course::kWallColour;
constexpr int kCupColour = platform::colour::kBlack;
constexpr int kCentre = 5;  // the ball's centre from its image's corner
constexpr int kFlashEntry = platform::colour::kYellow;
constexpr int kHeldToneStep = 25;

// Seven rounds of rising sweeps, each followed by a held low tone that
// grows shorter; no waits of its own, only the pace of each request.
platform::Task<> SinkJingle(platform::Platform& p) {
  for (int i = 1; i <= 7; ++i) {
    for (int j = 100; j >= 80; --j) {
      for (int k = 1; k <= 50; ++k) {
        p.speaker.Sound(k * SinkTones[static_cast<std::size_t>(i - 1)]);
        co_await p.clock.Pace(kToneRequestPace, platform::Phase::kRoll);
      }
      for (int r = 0; r < j - 79; ++r) {
        p.speaker.Sound(i * kHeldToneStep);
        co_await p.clock.Pace(kToneRequestPace, platform::Phase::kRoll);
      }
    }
  }
  p.speaker.NoSound();
}

// A ball struck hard from close to a wall can run through it or off the
// screen, where the cup test finds black that is not the cup's and would
// score a drop anywhere. Judged by the hole's own drawing: a drop counts only
// on the cup's pixels, and a ball at rest is out only when the pixel at its
// centre, where the game draws it, lies beyond the walls. A ball that rests
// against a wall, over its tip or corner, or even inside a wall, never left
// the course and plays on from there, as it always did. After an abandoned
// aim (HoleNo 11) no hole is known and the roll stands as it fell.
bool LeftTheCourse(const game::GameState& s, const RollStep& last) {
  const course::HoleMap* map = course::CourseOf(s).MapOfHole(s.HoleNo);
  if (!map) return false;
  if (s.HoleDone) return !map->CupAt(last.cupX, last.cupY);
  return map->BeyondWalls(s.BallX + kCentre, s.BallY + kCentre);
}

}  // namespace

int Round(double v) { return static_cast<int>(std::round(v)); }
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

platform::Task<platform::StrokeEvent> RollBall(game::GameState& s, platform::Platform& p, GaugeCounts counts,
                                               RollObserver observer) {
  auto& g = p.gfx;
  const auto xorBall = [&](int x, int y) { g.PutImage(x, y, s.BallImage, platform::PutMode::Xor); };

  platform::StrokeEvent event;
  event.hole = s.HoleNo;
  event.stroke = s.Strokes;
  event.fromX = s.BallX;
  event.fromY = s.BallY;
  event.aimX = s.AimX;
  event.aimY = s.AimY;
  event.speed = counts.speed;
  event.spin = counts.spin;

  s.HoleDone = false;
  const auto dx = static_cast<std::int16_t>(s.BallX - s.AimX);
  const auto dy = static_cast<std::int16_t>(s.BallY - s.AimY);
  // With the ring straight above or below the ball the angle is taken from
  // dy alone (dy 10 gives 1.4711277, not a right angle), and the cosine is
  // dropped: the ball goes straight, a little slower than Power.
  const double angle = dx != 0 ? std::atan(static_cast<double>(dy) / static_cast<double>(dx))
                               : std::atan(static_cast<double>(dy));
  // Scaled in place: after an abandoned aim the next roll scales it again.
  s.Power = static_cast<std::int16_t>((s.Power / 11) * 2);
  const double c = std::sin(angle);
  const double sn = dx != 0 ? std::cos(angle) : 0.0;
  double vx = std::abs(s.Power * sn);
  if (dx > 0) vx = -vx;  // the ring lies left of the ball
  double vy = std::abs(s.Power * c);
  if (dy >= 0) vy = -vy;  // the ring lies above the ball, or level with it
  double x = s.BallX;
  double y = s.BallY;

  RollStep st;
  for (;;) {
    ++st.n;
    st.eraseX = Round(x);
    st.eraseY = Round(y);
    xorBall(st.eraseX, st.eraseY);

    // The cup is the only place with three black pixels side by side; the
    // fairway pattern never has more than two.
    st.cupX = Trunc(x + kCentre);
    st.cupY = Trunc(y + kCentre);
    if (g.GetPixel(st.cupX, st.cupY) == kCupColour && g.GetPixel(st.cupX - 1, st.cupY) == kCupColour &&
        g.GetPixel(st.cupX + 1, st.cupY) == kCupColour)
      s.HoleDone = true;
    st.cupFound = s.HoleDone;

    x += vx;
    y += vy;
    st.x = x;
    st.y = y;
    st.drawX = Round(x);
    st.drawY = Round(y);
    xorBall(st.drawX, st.drawY);

    // Spin pushes each component the more, the slower the ball moves along
    // it; y first, and x then uses the new vy.
    vy = (vy + (s.Spin / (std::abs(vy) + 1)) * std::abs(vy + vx)) * kFriction;
    vx = (vx + (s.Spin / (std::abs(vx) + 1)) * std::abs(vx + vy)) * kFriction;
    st.vxSpun = vx;
    st.vySpun = vy;

    // The wall tests read the screen with the ball drawn, and they are not
    // alike: leftwards looks beside the ball where it stands, the other
    // three one move ahead; downwards reads the ball's own bottom row. A
    // wall pixel under the ball's white pixels shows as another colour and
    // is not seen.
    if (vx < 0) {
      st.wallXAtX = Trunc(x - 1);
    } else {
      st.wallXAtX = Trunc((x + vx) + 11);
    }
    st.wallXAtY = Trunc(y + kCentre);
    st.bouncedX = g.GetPixel(st.wallXAtX, st.wallXAtY) == kWallColour;
    if (st.bouncedX) vx = -vx;

    st.wallYAtX = Trunc(x + kCentre);
    if (vy < 0) {
      st.wallYAtY = Trunc((y + vy) - 1);
    } else {
      st.wallYAtY = Trunc((y + vy) + 10);
    }
    st.bouncedY = g.GetPixel(st.wallYAtX, st.wallYAtY) == kWallColour;
    if (st.bouncedY) vy = -vy;

    st.vx = vx;
    st.vy = vy;
    st.speedSum = std::abs(vx) + std::abs(vy);
    if (observer) observer(st);
    co_await p.clock.Pace(kRollStepPace, platform::Phase::kRoll);
    if (st.speedSum < kStopBelow || s.HoleDone) break;
  }

  ++s.Strokes;
  s.BallX = static_cast<std::int16_t>(Round(x));
  s.BallY = static_cast<std::int16_t>(Round(y));
  xorBall(Round(x), Round(y));
  const bool out = LeftTheCourse(s, st);
  if (out) {
    s.HoleDone = false;
    s.BallX = static_cast<std::int16_t>(event.fromX);
    s.BallY = static_cast<std::int16_t>(event.fromY);
  }

  event.steps = st.n;
  event.restX = s.BallX;
  event.restY = s.BallY;
  event.holed = s.HoleDone;
  event.out = out;
  co_return event;
}

platform::Task<> SinkBall(game::GameState& s, platform::Platform& p) {
  if (!s.HoleDone) co_return;
  co_await SinkJingle(p);
  // Entry 14 runs through the hardware colours and keeps the last one;
  // everything in colour 14 shows it until the closing screen.
  for (int v = 0; v <= s.HoleNo + 51; ++v) p.gfx.SetPalette(kFlashEntry, v);
}

}  // namespace stroke
