// The window's timing, measured in a real window (run it under Xvfb or on a
// desktop): how long the gauges' 69 and 99 steps of 10 ms take on the wall
// clock while frames are shown, and the processor time a wait for a key
// costs. The game's panel is drawn first, so frames carry a real picture.
//
//   window_bench [--scale N]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "backends/window/run.h"
#include "screens/screens.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  host::RunOptions o;
  o.mute = true;
  o.scale = argc == 3 && std::string(argv[1]) == "--scale" ? std::atoi(argv[2]) : 2;
  // One scripted key, 11 s of game time after the start: the wait for it,
  // after a second to open the window and show the first frames, is the
  // measured idle wait.
  const std::string script = "/tmp/window_bench.keys";
  std::ofstream(script) << "+11000 Space\n";
  o.keysPath = script;

  std::vector<double> speed, spin;
  double waitWall = 0, waitCpu = 0;
  int status = window::RunWindow(o, [&](game::GameState& s, platform::Platform& p) -> platform::Task<int> {
    screens::InitScreen(s, p);
    co_await p.clock.Delay(1000, platform::Phase::kStart);
    auto w0 = Clock::now();
    double c0 = CpuSeconds();
    co_await p.keyboard.Key(platform::Phase::kStart);
    waitWall = Ms(Clock::now() - w0) / 1000.0;
    waitCpu = CpuSeconds() - c0;

    p.gfx.SetColor(9);
    for (int run = 0; run < 10; ++run) {
      p.gfx.SetColor(0);
      for (int i = 1; i <= 14; ++i) p.gfx.Rectangle(20 + i, 230 + i, 40 - i, 300 - i);
      for (int i = 1; i <= 14; ++i) p.gfx.Rectangle(50 + i, 285 + i, 150 - i, 300 - i);
      p.gfx.SetColor(9);
      auto t0 = Clock::now();
      for (int n = 0; n < 69; ++n) {
        p.gfx.Line(21, 299 - n, 39, 299 - n);
        co_await p.clock.Delay(10, platform::Phase::kStart);
        co_await p.keyboard.Pressed(platform::Phase::kStart);
      }
      auto t1 = Clock::now();
      for (int n = 0; n < 99; ++n) {
        p.gfx.Line(51 + n, 286, 51 + n, 299);
        co_await p.clock.Delay(10, platform::Phase::kStart);
        co_await p.keyboard.Pressed(platform::Phase::kStart);
      }
      speed.push_back(Ms(t1 - t0));
      spin.push_back(Ms(Clock::now() - t1));
    }
    co_return 7;
  });
  if (status != 7) return 1;
  auto report = [](const char* what, double expected, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    std::printf("%s: mean %.1f ms (expected %.0f), min %.1f, max %.1f over %zu runs\n", what, sum / v.size(), expected,
                v.front(), v.back(), v.size());
  };
  report("speed gauge, 69 steps", 690, speed);
  report("spin gauge, 99 steps", 990, spin);
  std::printf("waiting for a key: %.2f s of processor time in %.1f s (%.2f%% of a core)\n", waitCpu, waitWall,
              100.0 * waitCpu / waitWall);
  return 0;
}
