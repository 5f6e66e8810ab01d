// The speed gauge ("Fart") and the spin gauge ("Skruv") on the side panel,
// each stopped by Space or Enter or running full.
#include "stroke/stroke.h"
#include "platform/colours.h"

namespace stroke {
namespace {

constexpr int kGaugeColour = platform::colour::kLightBlue;
constexpr int kGaugeStepMs = 10;
constexpr int kSpeedLines = 69;
constexpr int kSpinLines = 99;
// A spin count of 48 is no spin: the bar ends two pixels short of the
// centre marks.
constexpr int kSpinZeroCount = 48;
constexpr double kSpinPerCount = 20000.0;

// Runs one gauge: draws line n (from 0), waits, and tests for the stop key
// after every line but the last. Returns the number of lines drawn.
// A line is drawn, so the coroutine takes the line's ends rather than a
// callable that it would have to keep alive across its waits.
struct GaugeLine {
  int x0, y0, x1, y1;  // line 0
  int dx, dy;          // from one line to the next
};

platform::Task<int> RunGauge(game::GameState& s, platform::Platform& p, platform::Phase phase, int lines,
                             GaugeLine line) {
  auto& g = p.gfx;
  int n = 0;
  for (;;) {
    g.Line(line.x0 + n * line.dx, line.y0 + n * line.dy, line.x1 + n * line.dx, line.y1 + n * line.dy);
    ++n;
    co_await p.clock.Delay(kGaugeStepMs, phase);
    if (n >= lines) break;  // full, untested: a key pressed now waits for the next gauge
    const bool stop = co_await StopKeyPressed(s, p, phase);
    if (stop) break;
  }
  co_return n;
}

}  // namespace

platform::Task<bool> StopKeyPressed(game::GameState& s, platform::Platform& p, platform::Phase gauge) {
  const bool pressed = co_await p.keyboard.Pressed(gauge);
  if (!pressed) co_return false;
  // One code per test: other keys are used up and ignored, and a scan code
  // of 13 or 32 stops the gauge like Enter or Space.
  s.LastKey = co_await p.keyboard.Key(gauge);
  co_return s.LastKey == platform::key::kSpace || s.LastKey == platform::key::kEnter;
}

platform::Task<GaugeCounts> ReadGauges(game::GameState& s, platform::Platform& p) {
  // After Esc at the aim there are no gauges: the roll that still follows
  // uses the last stroke's readings.
  if (s.HoleNo > 10) {
    co_return GaugeCounts{};
  }
  auto& g = p.gfx;
  g.SetColor(kGaugeColour);

  // Nothing is discarded first: a second Enter typed with the aim stops the
  // speed gauge at its first test.
  const int speed = co_await RunGauge(s, p, platform::Phase::kSpeed, kSpeedLines, {21, 299, 39, 299, 0, -1});
  s.Power = static_cast<std::int16_t>(speed);

  const int spin = co_await RunGauge(s, p, platform::Phase::kSpin, kSpinLines, {51, 286, 51, 299, 1, 0});
  s.Spin = static_cast<double>(spin - kSpinZeroCount) / kSpinPerCount;

  co_return GaugeCounts{speed, spin};
}

}  // namespace stroke
