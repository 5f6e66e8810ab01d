// The speaker's square wave built from band-limited steps (a Kaiser-windowed
// sinc, integrated), then a one-pole high-pass and low-pass for the cone.
#include "host/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace host {
namespace {

constexpr int kHalf = SpeakerSynth::kLatencySamples;
constexpr int kTaps = 2 * kHalf;
constexpr int kPhases = 128;        // sub-sample positions of an edge
constexpr double kCutoff = 0.40;    // of the sample rate: just under Nyquist
constexpr double kKaiserBeta = 9.0;
constexpr double kHighPassHz = 80.0;
constexpr double kLowPassHz = 6000.0;
// The largest magnitude the filtered wave reaches for any tone: a low tone's
// edges through the high-pass come close to twice the wave's amplitude.
constexpr double kPeak = 2.1;

double BesselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return sum;
}

// The windowed sinc at x samples from the edge.
double Kernel(double x) {
  if (std::abs(x) >= kHalf) return 0.0;
  double t = 2.0 * kCutoff * x;
  double sinc = t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
  double r = x / kHalf;
  return 2.0 * kCutoff * sinc * BesselI0(kKaiserBeta * std::sqrt(1.0 - r * r)) / BesselI0(kKaiserBeta);
}

// steps[p][j]: how much of a unit step at p/kPhases of a sample past sample
// n0 arrives in sample n0 - kHalf + 1 + j. Each row sums to 1.
struct StepTable {
  std::vector<std::array<double, kTaps>> rows;

  StepTable() : rows(kPhases + 1) {
    // The integrated kernel on a grid of 1/kPhases sample from -kHalf to kHalf.
    const int n = 2 * kHalf * kPhases;
    std::vector<double> integral(n + 1, 0.0);
    constexpr int kSub = 8;
    const double h = 1.0 / (kPhases * kSub);
    for (int k = 0; k < n; ++k) {
      double sum = 0.0;
      for (int s = 0; s < kSub; ++s) sum += Kernel(-kHalf + (k * kSub + s + 0.5) * h);
      integral[k + 1] = integral[k] + sum * h;
    }
    for (double& v : integral) v /= integral[n];
    auto at = [&](int k) { return k <= 0 ? 0.0 : k >= n ? 1.0 : integral[k]; };
    for (int p = 0; p <= kPhases; ++p) {
      for (int j = 0; j < kTaps; ++j) {
        int k = (j + 1) * kPhases - p;  // sample time minus edge time, on the grid
        rows[p][j] = at(k) - at(k - kPhases);
      }
    }
  }
};

const StepTable& Steps() {
  static const StepTable table;
  return table;
}

}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRate, float volume) : sampleRate_(sampleRate) {
  Steps();
  hpCoef_ = 1.0 / (1.0 + 2.0 * std::numbers::pi * kHighPassHz / sampleRate_);
  lpCoef_ = 1.0 - std::exp(-2.0 * std::numbers::pi * kLowPassHz / sampleRate_);
  SetVolume(volume);
}

void SpeakerSynth::SetVolume(float volume) {
  gain_ = std::clamp(static_cast<double>(volume), 0.0, 1.0) * 32767.0 / kPeak;
}

void SpeakerSynth::SetTone(int hz) {
  if (hz <= 0 || hz > kHighestTone || 2 * hz >= sampleRate_) hz = 0;
  if (hz == 0) {
    // The cone comes to rest at the next edge, so the last half-cycle is
    // whole and the stop costs no more than an edge does.
    stopping_ = level_ != 0.0;
    if (!stopping_) hz_ = 0;
    return;
  }
  stopping_ = false;
  if (level_ == 0.0) {
    // From rest the wave starts with its high half, right away.
    halfCycles_ = 0.0;
    AddStep(0.0, 1.0);
    level_ = 1.0;
  }
  hz_ = hz;  // the phase runs on: only its speed changes
}

void SpeakerSynth::AddStep(double frac, double delta) {
  const auto& rows = Steps().rows;
  double fp = frac * kPhases;
  int p = std::clamp(static_cast<int>(fp), 0, kPhases - 1);
  double a = fp - p;
  const auto& r0 = rows[p];
  const auto& r1 = rows[p + 1];
  for (int j = 0; j < kTaps; ++j) {
    ring_[(ringPos_ + 1 + j) & (kRing - 1)] += delta * (r0[j] + a * (r1[j] - r0[j]));
  }
  quietSamples_ = 0;
}

double SpeakerSynth::NextSample() {
  // The wave runs kLatencySamples ahead of the output, so that each step's
  // lead-in lands in samples not yet given out.
  if (level_ != 0.0 && hz_ > 0) {
    double inc = 2.0 * hz_ / sampleRate_;
    double start = halfCycles_;
    double end = start + inc;
    for (double edge = std::floor(start) + 1.0; edge <= end; edge += 1.0) {
      double next = std::fmod(edge, 2.0) == 1.0 ? -1.0 : 1.0;
      if (stopping_) next = 0.0;
      AddStep((edge - start) / inc, next - level_);
      level_ = next;
      if (stopping_) {
        stopping_ = false;
        hz_ = 0;
        end = 0.0;
        break;
      }
    }
    halfCycles_ = std::fmod(end, 2.0);
  }

  integral_ += ring_[ringPos_];
  ring_[ringPos_] = 0.0;
  ringPos_ = (ringPos_ + 1) & (kRing - 1);
  if (level_ == 0.0 && ++quietSamples_ > kTaps) integral_ = 0.0;  // no drift at rest

  double hp = hpCoef_ * (hpOut_ + integral_ - hpIn_);
  hpIn_ = integral_;
  hpOut_ = hp;
  lpOut_ += lpCoef_ * (hp - lpOut_);
  return lpOut_;
}

bool SpeakerSynth::Resting() const {
  return level_ == 0.0 && quietSamples_ > kTaps && std::abs(hpOut_) * gain_ < 0.25 &&
         std::abs(lpOut_) * gain_ < 0.25;
}

void SpeakerSynth::Render(std::span<std::int16_t> out) {
  if (Resting()) {
    // The cone is still: nothing to compute until the next tone.
    hpIn_ = hpOut_ = lpOut_ = 0.0;
    std::fill(out.begin(), out.end(), std::int16_t{0});
    return;
  }
  for (auto& s : out) {
    double v = std::clamp(NextSample() * gain_, -32767.0, 32767.0);
    s = static_cast<std::int16_t>(std::lround(v));
  }
}

BufferFullBeep::BufferFullBeep(int sampleRate, float volume) : synth_(sampleRate, volume * kLevel) {}

void BufferFullBeep::Start() {
  synth_.SetTone(kHz);
  samplesLeft_ = synth_.SampleRate() * kMs / 1000;
}

void BufferFullBeep::AddTo(std::span<std::int16_t> out) {
  if (samplesLeft_ == 0 && synth_.Resting()) return;
  while (!out.empty()) {
    std::size_t n = out.size();
    if (samplesLeft_ > 0) n = std::min(n, static_cast<std::size_t>(samplesLeft_));
    scratch_.resize(n);
    synth_.Render(scratch_);
    for (std::size_t i = 0; i < n; ++i)
      out[i] = static_cast<std::int16_t>(std::clamp(out[i] + scratch_[i], -32767, 32767));
    out = out.subspan(n);
    if (samplesLeft_ > 0) {
      samplesLeft_ -= static_cast<int>(n);
      if (samplesLeft_ == 0) synth_.SetTone(0);
    }
  }
}

}  // namespace host
