// The sink jingle, unpaced: its 8967 tone requests through the speaker
// synthesis, which renders the samples between them at the game-time pace
// the jingle keeps (250 us a request, some 2.24 s of sound).
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench/bench_machine.h"
#include "course/course.h"
#include "host/sound/synth.h"
#include "stroke/stroke.h"

namespace {

// Renders the sound as it goes: each tone change first renders the samples
// up to its moment, then sets the new tone, as the window's sound thread and
// the WAV writer do.
class SynthSpeaker : public platform::Speaker {
 public:
  using Speaker::Speaker;
  void Start(int sampleRate) {
    synth_.emplace(sampleRate);
    rate_ = sampleRate;
    origin_.reset();
    rendered_ = 0;
  }
  std::size_t Rendered() const { return rendered_; }
  std::size_t Changes() const { return changes_; }

 protected:
  void OnChange(const platform::ToneChange& change) override {
    if (!origin_) origin_ = change.at;
    const auto upTo = static_cast<std::size_t>((change.at - *origin_).count() * rate_ / 1'000'000);
    if (upTo > rendered_) {
      if (samples_.size() < upTo) samples_.resize(upTo);
      synth_->Render(std::span(samples_).subspan(rendered_, upTo - rendered_));
      rendered_ = upTo;
    }
    synth_->SetTone(change.hz);
    ++changes_;
  }

 private:
  std::optional<host::SpeakerSynth> synth_;
  int rate_ = 0;
  std::optional<platform::GameDuration> origin_;
  std::vector<std::int16_t> samples_;
  std::size_t rendered_ = 0;
  std::size_t changes_ = 0;
};

// A level shot to the left into the cup of the first course: 20 steps of
// roll, then the jingle and the palette flash. The roll's part is some
// 1/100 of the whole (see BM_Roll).
template <class SpeakerT>
struct DropMachine : bench::Machine<SpeakerT> {
  DropMachine() {
    course::DrawHole(this->s, this->gfx, 1);
    this->s.HoleNo = 1;
  }
  void Aimed() {
    auto& s = this->s;
    s.BallX = 300;
    s.BallY = 60;
    s.AimX = 290;
    s.AimY = 60;
    s.Power = 69;
    s.Spin = 0.0;
    this->gfx.PutImage(s.BallX, s.BallY, s.BallImage, platform::PutMode::Xor);
  }
};

constexpr std::size_t kJingleRequests = 8967;

void BM_JingleThroughSynth(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  DropMachine<SynthSpeaker> m;
  for (auto _ : state) {
    state.PauseTiming();
    m.speaker.Start(rate);
    m.Aimed();
    const auto before = m.speaker.Requests();
    state.ResumeTiming();
    platform::RunWithoutWaiting(stroke::RollBall(m.s, m.p));
    platform::RunWithoutWaiting(stroke::SinkBall(m.s, m.p));
    state.PauseTiming();
    if (!m.s.HoleDone || m.speaker.Requests() - before != kJingleRequests)
      state.SkipWithError("the shot did not drop with the whole jingle");
    state.ResumeTiming();
  }
  state.counters["samples"] = static_cast<double>(m.speaker.Rendered());
}
BENCHMARK(BM_JingleThroughSynth)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

// The same drop with a speaker that only counts: the jingle's requests
// without the synthesis.
void BM_JingleRequestsOnly(benchmark::State& state) {
  DropMachine<platform::SilentSpeaker> m;
  for (auto _ : state) {
    m.Aimed();
    platform::RunWithoutWaiting(stroke::RollBall(m.s, m.p));
    platform::RunWithoutWaiting(stroke::SinkBall(m.s, m.p));
  }
  if (!m.s.HoleDone) state.SkipWithError("the shot did not drop");
}
BENCHMARK(BM_JingleRequestsOnly)->Unit(benchmark::kMicrosecond);

// The synthesis alone: one held tone for the jingle's length of sound.
void BM_SynthRender(benchmark::State& state) {
  const int hz = static_cast<int>(state.range(0));
  constexpr int kRate = 44100;
  std::vector<std::int16_t> out(kRate * 2242 / 1000);
  for (auto _ : state) {
    host::SpeakerSynth synth(kRate);
    synth.SetTone(hz);
    synth.Render(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_SynthRender)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
