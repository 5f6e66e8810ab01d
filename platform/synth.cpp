// First cut: a plain square wave.
#include "platform/synth.h"

namespace platform {

SpeakerSynth::SpeakerSynth(int sampleRate, float volume) : sampleRate_(sampleRate), volume_(volume) {}
void SpeakerSynth::SetTone(int hz) { hz_ = hz; }
void SpeakerSynth::Render(std::span<std::int16_t> out) {
  for (auto& s : out) {
    if (hz_ <= 0) {
      // Silence leaves phase_ where it stands, so the next tone picks up from there.
      s = 0;
      continue;
    }
    s = static_cast<std::int16_t>((phase_ < 0.5 ? 1.0f : -1.0f) * volume_ * 32767.0f);
    // 441 Hz at 44100 adds 0.01 per sample, 100 samples a period; phase_ outlives the call, so the
    // wave continues across buffers.
    phase_ += static_cast<double>(hz_) / sampleRate_;
    if (phase_ >= 1.0) phase_ -= 1.0;
  }
}

}  // namespace platform
