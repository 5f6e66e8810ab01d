// The PC speaker through WebAudio: the desktop's synthesis and tone
// scheduling, rendered on the page's main thread whenever the sound node asks
// for a block. Sound starts with the player's first key or touch (browsers
// allow no sooner); tones before it are not heard, and the first sequence
// after it is placed as on a device just opened, so the tones that follow
// keep their spacing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/sound/tone_scheduler.h"
#include "platform/speaker.h"
#include "host/sound/synth.h"

namespace web {

class BrowserSpeaker : public platform::Speaker {
 public:
  using Speaker::Speaker;

  // The sound node is there: `rate` samples a second, `block` at a time.
  // Returns where Render leaves each block (floats, -1..1).
  float* Open(int rate, int block);
  void Render(int samples);
  // While held, tone changes are not played (a demo on game time).
  void Hold(bool on) { held_ = on; }
  // The BIOS's beep for a full type-ahead buffer; none of the game's tones.
  void Beep() {
    if (beep_) beep_->Start();
  }

 protected:
  void OnChange(const platform::ToneChange& change) override;

 private:
  bool held_ = false;
  std::optional<host::SpeakerSynth> synth_;
  std::optional<host::BufferFullBeep> beep_;
  std::optional<host::ToneStream> stream_;
  std::vector<host::ToneStream::Due> due_;
  std::vector<std::int16_t> samples_;
  std::vector<float> out_;
};

}  // namespace web
