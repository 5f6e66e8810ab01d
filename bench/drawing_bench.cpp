// Drawing: each of the nine courses on a wiped play area, a course file read
// and checked, and turning the indexed frame into the RGB picture that the
// window shows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_machine.h"
#include "course/course.h"
#include "game/game.h"
#include "host/course_files/course_file.h"
#include "host/course_files/course_identity.h"

namespace {

// One course: walls, fairway fill, cup. The wipe that clears the previous
// course is outside the timing.
void BM_DrawHole(benchmark::State& state) {
  const int hole = static_cast<int>(state.range(0));
  bench::Machine<> m;
  for (auto _ : state) {
    state.PauseTiming();
    game::WipePlayfield(m.gfx);
    state.ResumeTiming();
    course::DrawHole(m.s, m.gfx, hole);
    benchmark::DoNotOptimize(m.gfx.Pixels().data());
  }
  state.SetLabel(std::string(course::Holes()[hole - 1].Name));
}
BENCHMARK(BM_DrawHole)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);

// A course file read and checked as every host does before it plays one
// (without the shot finder): the original course's text. Beside it, for
// comparison, the nine holes drawn once each, the least a check must do.
void BM_ReadCourse(benchmark::State& state) {
  const std::string text = host::CourseFileText(course::BuiltInCourse());
  for (auto _ : state) {
    host::CourseProblems problems;
    auto read = host::ReadCourse(text, problems);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadCourse)->Unit(benchmark::kMillisecond);

void BM_DrawNineHoles(benchmark::State& state) {
  bench::Machine<> m;
  for (auto _ : state) {
    for (int hole = 1; hole <= course::kHoleCount; ++hole) course::DrawHole(m.s, m.gfx, hole);
    benchmark::DoNotOptimize(m.gfx.Pixels().data());
  }
}
BENCHMARK(BM_DrawNineHoles)->Unit(benchmark::kMillisecond);

// The wipe between holes, for comparison: 686 column lines.
void BM_WipePlayfield(benchmark::State& state) {
  bench::Machine<> m;
  course::DrawHole(m.s, m.gfx, 1);
  for (auto _ : state) {
    game::WipePlayfield(m.gfx);
    benchmark::DoNotOptimize(m.gfx.Pixels().data());
  }
}
BENCHMARK(BM_WipePlayfield)->Unit(benchmark::kMicrosecond);

constexpr std::size_t kFramePixels = std::size_t{platform::kScreenWidth} * platform::kScreenHeight;

// The presented picture: 224,000 palette indices in, 896,000 bytes of RGB out.
void BM_ToRgb(benchmark::State& state) {
  bench::Machine<> m;
  course::DrawHole(m.s, m.gfx, 1);
  std::vector<std::uint32_t> rgb(kFramePixels);
  for (auto _ : state) {
    m.gfx.ToRgb(rgb);
    benchmark::DoNotOptimize(rgb.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFramePixels * (1 + 4)));
}
BENCHMARK(BM_ToRgb)->Unit(benchmark::kMicrosecond);

// Memory speed on this machine for the same traffic: read the 224,000
// indices and write 896,000 bytes, with no work between.
void BM_ToRgbMemoryFloor(benchmark::State& state) {
  std::vector<std::uint8_t> in(kFramePixels, 7);
  std::vector<std::uint32_t> out(kFramePixels);
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size());
    std::memset(reinterpret_cast<std::uint8_t*>(out.data()) + in.size(), 0, out.size() * 4 - in.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFramePixels * (1 + 4)));
}
BENCHMARK(BM_ToRgbMemoryFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
