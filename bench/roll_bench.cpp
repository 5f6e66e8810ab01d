// The roll, unpaced: whole rolls on the first course, and the cost of one
// step as a whole roll divided by its steps (the roll has no step function
// of its own; each step is two XOR blits of the ball, up to five pixel
// reads and the real arithmetic).
#include <benchmark/benchmark.h>

#include "bench/bench_machine.h"
#include "course/course.h"
#include "stroke/stroke.h"

namespace {

struct Shot {
  std::int16_t ballX, ballY, aimX, aimY;
  int speedCount, spinCount;
  int steps;  // what the roll takes; checked, so a changed roll cannot pass unseen
};

// Straight up from the start at full speed: bounces off the top and bottom
// walls, 271 steps. The worked shot: diagonal with spin, three bounces, 267.
constexpr Shot kFullSpeed{522, 280, 522, 270, 69, 48, 271};
constexpr Shot kWorked{522, 280, 492, 240, 50, 60, 267};

void BM_Roll(benchmark::State& state, const Shot& shot) {
  bench::Machine<> m;
  course::DrawHole(m.s, m.gfx, 1);
  m.s.HoleNo = 1;
  // As the aim leaves it: the ball drawn at its place, the gauges read.
  // (One blit more than the roll's own, at 1/540 of the work.)
  const auto aimed = [&] {
    m.s.BallX = shot.ballX;
    m.s.BallY = shot.ballY;
    m.s.AimX = shot.aimX;
    m.s.AimY = shot.aimY;
    m.s.Power = static_cast<std::int16_t>(shot.speedCount);
    m.s.Spin = (shot.spinCount - 48) / 20000.0;
    m.gfx.PutImage(m.s.BallX, m.s.BallY, m.s.BallImage, platform::PutMode::Xor);
  };
  for (auto _ : state) {
    aimed();
    platform::RunWithoutWaiting(stroke::RollBall(m.s, m.p));
    benchmark::DoNotOptimize(m.s.BallX);
  }
  // Once more, outside the timing, to count the steps.
  int steps = 0;
  aimed();
  platform::RunWithoutWaiting(stroke::RollBall(m.s, m.p, [&](const stroke::RollStep& st) { steps = st.n; }));
  if (steps != shot.steps) state.SkipWithError("the roll took a different number of steps");
  state.counters["steps"] = steps;
  // Time per step: the roll's time over its steps.
  state.counters["per_step"] = benchmark::Counter(
      steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_Roll, full_speed_straight, kFullSpeed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Roll, worked_shot, kWorked)->Unit(benchmark::kMicrosecond);

}  // namespace
