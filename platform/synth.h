// PC-speaker synthesis: turns the speaker's tone changes into samples.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

class SpeakerSynth {
 public:
  explicit SpeakerSynth(int sampleRate, float volume = 0.25f);
  // The tone that the following samples carry; 0 is silence.
  void SetTone(int hz);
  // Renders the next out.size() samples (mono, signed 16-bit).
  void Render(std::span<std::int16_t> out);
  int SampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  float volume_;
  int hz_ = 0;
  double phase_ = 0.0;  // 0..1 within the current period
};

}  // namespace platform
