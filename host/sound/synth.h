// PC-speaker synthesis: turns the speaker's tone changes into samples.
//
// The speaker is driven by a square wave, as the timer chip drove it. Each
// edge of the wave is placed at its exact time between samples as a
// band-limited step, so high tones do not fold back into a whine; the wave
// keeps its phase across tone changes, so a sweep of tones has no clicks;
// and the result passes a gentle high-pass and low-pass, like the small cone
// in a PC case.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace host {

class SpeakerSynth {
 public:
  // volume 0..1; 1 is the loudest level at which no tone ever clips.
  explicit SpeakerSynth(int sampleRate, float volume = 1.0f);

  // The tone that the following samples carry; 0 is silence. A tone the
  // cone cannot follow (above kHighestTone) sounds as silence.
  void SetTone(int hz);
  // Renders the next out.size() samples (mono, signed 16-bit).
  void Render(std::span<std::int16_t> out);

  int SampleRate() const { return sampleRate_; }
  int Tone() const { return hz_; }
  void SetVolume(float volume);
  // Silent and settled: Render gives zeros until the next tone.
  bool Resting() const;

  // A tone set now starts shaping the output this many samples later (the
  // look-ahead of the band-limited steps): 0.5 ms at 48 kHz.
  static constexpr int kLatencySamples = 24;
  static constexpr int kHighestTone = 20000;

 private:
  static constexpr int kTaps = 2 * kLatencySamples;
  static constexpr int kRing = 64;  // >= kTaps + 1, a power of two

  void AddStep(double frac, double delta);
  double NextSample();

  int sampleRate_;
  double gain_ = 0.0;
  int hz_ = 0;
  double halfCycles_ = 0.0;   // position in the wave, 0..2: [0,1) high, [1,2) low
  double level_ = 0.0;        // the wave's level now: +1, -1, or 0 at rest
  bool stopping_ = false;     // silence asked for: rest at the next edge
  std::array<double, kRing> ring_{};  // pending differences of the output
  int ringPos_ = 0;
  double integral_ = 0.0;     // the band-limited wave
  int quietSamples_ = 0;      // samples since the last edge
  double hpIn_ = 0.0, hpOut_ = 0.0, lpOut_ = 0.0;
  double hpCoef_, lpCoef_;
};

// The BIOS's beep when the type-ahead buffer is full and a keystroke is
// lost: a short high tone of the speaker. The game never made it, so it is
// none of the game's tones (no log or WAV has it); it sounds through a
// synthesis of its own, quieter than the game's, added to the speaker's
// samples on their way to the sound device.
class BufferFullBeep {
 public:
  // The BIOS's tone, for a sixteenth of a second.
  static constexpr int kHz = 1760;
  static constexpr int kMs = 62;
  // Of the game's level, at the same volume.
  static constexpr float kLevel = 0.25f;

  // `volume` as the speaker's (0..1).
  BufferFullBeep(int sampleRate, float volume);
  void SetVolume(float volume) { synth_.SetVolume(volume * kLevel); }
  // Starts the beep, or starts it over.
  void Start();
  // Adds the next out.size() samples of the beep to `out`.
  void AddTo(std::span<std::int16_t> out);

 private:
  SpeakerSynth synth_;
  int samplesLeft_ = 0;  // of the tone
  std::vector<std::int16_t> scratch_;
};

}  // namespace host
