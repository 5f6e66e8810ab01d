// The speed gauge ("Fart") and the spin gauge ("Skruv") on the side panel,
// each stopped by Space or Enter or running full.
#include "stroke/stroke.h"

namespace stroke {
namespace {

constexpr int kGaugeColour = 9;
constexpr int kGaugeStepMs = 10;
constexpr int kSpeedLines = 69;
constexpr int kSpinLines = 99;
// A spin count of 48 is no spin: the bar ends two pixels short of the
// centre marks.
constexpr int kSpinZeroCount = 48;
constexpr double kSpinPerCount = 20000.0;

// Runs one gauge: draws line n (from 0), waits, and tests for the stop key
// after every line but the last. Returns the number of lines drawn.
template <typename DrawLine>
int RunGauge(game::GameState& s, platform::Platform& p, int lines, DrawLine drawLine) {
  int n = 0;
  for (;;) {
    drawLine(n);
    ++n;
    p.clock.Delay(kGaugeStepMs);
    if (n >= lines) break;  // full, untested: a key pressed now waits for the next gauge
    if (StopKeyPressed(s, p)) break;
  }
  return n;
}

}  // namespace

bool StopKeyPressed(game::GameState& s, platform::Platform& p) {
  if (!p.keyboard.KeyPressed()) return false;
  // One code per test: other keys are used up and ignored, and a scan code
  // of 13 or 32 stops the gauge like Enter or Space.
  s.LastKey = p.keyboard.ReadKey();
  return s.LastKey == platform::key::kSpace || s.LastKey == platform::key::kEnter;
}

void ReadGauges(game::GameState& s, platform::Platform& p) {
  // After Esc at the aim there are no gauges: the roll that still follows
  // uses the last stroke's readings.
  if (s.HoleNo > 10) {
    s.SpeedCount.reset();
    s.SpinCount.reset();
    return;
  }
  auto& g = p.gfx;
  g.SetColor(kGaugeColour);

  // Nothing is discarded first: a second Enter typed with the aim stops the
  // speed gauge at its first test.
  const int speed = RunGauge(s, p, kSpeedLines, [&](int n) { g.Line(21, 299 - n, 39, 299 - n); });
  s.Power = static_cast<std::int16_t>(speed);

  const int spin = RunGauge(s, p, kSpinLines, [&](int n) { g.Line(51 + n, 286, 51 + n, 299); });
  s.Spin = static_cast<double>(spin - kSpinZeroCount) / kSpinPerCount;

  s.SpeedCount = speed;
  s.SpinCount = spin;
}

}  // namespace stroke
