// The speaker synthesis: right pitch, band-limited, phase-continuous, never
// clipping, quiet at rest; and the full buffer's beep beside it.
#include "host/sound/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 48000;

struct Tone {
  int hz;
  int samples;
};

std::vector<std::int16_t> Render(host::SpeakerSynth& synth, const std::vector<Tone>& tones) {
  std::vector<std::int16_t> out;
  for (const Tone& t : tones) {
    synth.SetTone(t.hz);
    std::size_t at = out.size();
    out.resize(at + t.samples);
    synth.Render(std::span(out).subspan(at));
  }
  return out;
}

// Times at which the wave swings through zero, at interpolated sample times,
// counting a swing only once it has passed +-threshold on both sides (a
// band-limited step rings a little around zero before a low tone's edge).
std::vector<double> Crossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to,
                              int threshold = 1) {
  std::vector<double> times;
  int side = 0;  // -1 below -threshold, +1 above +threshold
  for (std::size_t i = from; i < to; ++i) {
    int now = s[i] >= threshold ? 1 : s[i] <= -threshold ? -1 : 0;
    if (now == 0 || now == side) continue;
    if (side != 0) {
      // The zero crossing just before this sample.
      std::size_t j = i;
      while (j > from && (s[j - 1] > 0) == (now > 0) && s[j - 1] != 0) --j;
      double a = s[j - 1], b = s[j];
      times.push_back(a == b ? j : (j - 1) + a / (a - b));
    }
    side = now;
  }
  return times;
}

// The pitch from the spacing of the zero swings (two per period).
double Pitch(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  auto c = Crossings(s, from, to, peak / 4);
  if (c.size() < 3) return 0.0;
  return (c.size() - 1) / (2.0 * (c.back() - c.front())) * kRate;
}

// Strength of one frequency in the samples (Goertzel, Hann-windowed).
double Magnitude(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, double hz) {
  double w = 2.0 * std::numbers::pi * hz / kRate;
  double coef = 2.0 * std::cos(w), s1 = 0.0, s2 = 0.0;
  std::size_t n = to - from;
  for (std::size_t i = 0; i < n; ++i) {
    double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1));
    double v = s[from + i] * hann + coef * s1 - s2;
    s2 = s1;
    s1 = v;
  }
  return std::sqrt(s1 * s1 + s2 * s2 - coef * s1 * s2);
}

int PeakOf(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(SpeakerSynth, SoundsTheRequestedPitch) {
  for (int hz : {25, 50, 175, 262, 440, 1000, 2000, 4186, 9000}) {
    SCOPED_TRACE(hz);
    host::SpeakerSynth synth(kRate);
    auto s = Render(synth, {{hz, kRate}});
    EXPECT_NEAR(Pitch(s, kRate / 10, s.size()), hz, hz * 0.005);
  }
}

TEST(SpeakerSynth, NeverClipsAtFullVolumeAndIsNotFaint) {
  // Low tones through the high-pass overshoot the most; high ones ring.
  for (int hz : {19, 25, 37, 60, 100, 300, 1000, 3000, 7000, 12000, 19000}) {
    SCOPED_TRACE(hz);
    host::SpeakerSynth synth(kRate, 1.0f);
    auto s = Render(synth, {{hz, kRate / 2}, {0, 500}, {hz, kRate / 4}});
    int peak = PeakOf(s);
    EXPECT_LT(peak, 32767);
    if (hz >= 100 && hz <= 3000) {
      EXPECT_GT(peak, 32767 / 4);
    }
  }
}

TEST(SpeakerSynth, HighTonesDoNotFoldBackIntoAudibleWhine) {
  // A 1900 Hz square has its 25th harmonic at 47500 Hz; a naive square at
  // 48 kHz folds it back to 500 Hz at 1/25 of the fundamental (-28 dB).
  host::SpeakerSynth synth(kRate);
  auto s = Render(synth, {{1900, kRate}});
  double fundamental = Magnitude(s, kRate / 10, s.size(), 1900.0);
  double alias = Magnitude(s, kRate / 10, s.size(), 500.0);
  EXPECT_LT(20.0 * std::log10(alias / fundamental), -70.0);
}

TEST(SpeakerSynth, KeepsThePhaseAcrossAToneChange) {
  // The wave runs kLatencySamples (24) ahead of the output and starts high.
  // At 500 Hz a half-cycle is 48 samples: after 90 samples the wave stands
  // 7/8 into its low half. At 1000 Hz the remaining 1/8 takes 3 samples, so
  // the wave rises through zero at output sample 90 + 3 + 24 = 117: not at
  // 120 as the old tone would have, and not at 114 or later as a wave
  // restarted at the change would.
  static_assert(host::SpeakerSynth::kLatencySamples == 24);
  host::SpeakerSynth synth(kRate);
  auto s = Render(synth, {{500, 90}, {1000, 100}});
  auto c = Crossings(s, 90, s.size(), 1000);
  ASSERT_FALSE(c.empty());
  EXPECT_NEAR(c.front(), 117.0, 1.0);
  ASSERT_GE(c.size(), 2u);
  EXPECT_NEAR(c[1] - c[0], 24.0, 0.5);
}

TEST(SpeakerSynth, ComesToRestAtSilenceWithoutDrift) {
  host::SpeakerSynth synth(kRate);
  auto s = Render(synth, {{440, kRate / 2}, {0, kRate / 2}});
  for (std::size_t i = kRate / 2 + kRate / 10; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "sample " << i;
  // A tone the cone cannot follow is silence too.
  host::SpeakerSynth ultrasonic(kRate);
  auto u = Render(ultrasonic, {{30000, kRate / 10}});
  EXPECT_EQ(PeakOf(u), 0);
}

TEST(SpeakerSynth, SinkJingleLikeSequenceKeepsItsPitches) {
  // Rising sweeps in small steps, each followed by a held tone of i x 25 Hz
  // as the sink jingle plays them; every held tone must come out at its
  // pitch and nothing may clip.
  std::vector<Tone> tones;
  std::vector<std::pair<std::size_t, int>> held;  // start sample, hz
  std::size_t at = 0;
  const int stepsOf[] = {10, 20, 30, 40, 30, 20, 10};
  for (int i = 1; i <= 7; ++i) {
    for (int k = 1; k <= 50; ++k) {
      tones.push_back({k * stepsOf[i - 1], 5});
      at += 5;
    }
    held.emplace_back(at, i * 25);
    tones.push_back({i * 25, kRate / 4});
    at += kRate / 4;
  }
  tones.push_back({0, kRate / 10});
  host::SpeakerSynth synth(kRate, 1.0f);
  auto s = Render(synth, tones);
  EXPECT_LT(PeakOf(s), 32767);
  for (auto [start, hz] : held) {
    SCOPED_TRACE(hz);
    EXPECT_NEAR(Pitch(s, start + kRate / 50, start + kRate / 4), hz, hz * 0.02);
  }
}

// The full buffer's beep is added to whatever the speaker plays: its tone
// for a sixteenth of a second, a quarter of the game's level, then nothing.
TEST(BufferFullBeep, IsShortAndQuietBesideTheSpeaker) {
  using host::BufferFullBeep;
  host::SpeakerSynth game(kRate, 0.5f);
  const int gamePeak = PeakOf(Render(game, {{BufferFullBeep::kHz, kRate / 10}}));

  BufferFullBeep beep(kRate, 0.5f);
  std::vector<std::int16_t> out(kRate / 5, 1000);  // what the speaker gave
  beep.AddTo(out);
  EXPECT_EQ(PeakOf(out), 1000) << "no beep before one is asked for";
  beep.Start();
  for (std::size_t at = 0; at < out.size(); at += 512)
    beep.AddTo(std::span(out).subspan(at, std::min<std::size_t>(512, out.size() - at)));
  std::vector<std::int16_t> added(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) added[i] = static_cast<std::int16_t>(out[i] - 1000);

  const std::size_t length = kRate * BufferFullBeep::kMs / 1000;
  EXPECT_NEAR(Pitch(added, kRate / 200, length), BufferFullBeep::kHz, BufferFullBeep::kHz * 0.01);
  const int peak = PeakOf(added);
  EXPECT_GT(peak, gamePeak * BufferFullBeep::kLevel * 0.8);
  EXPECT_LT(peak, gamePeak * BufferFullBeep::kLevel * 1.2);
  EXPECT_LE(PeakOf({added.begin() + length + kRate / 30, added.end()}), 2) << "the beep goes on";
}

}  // namespace
