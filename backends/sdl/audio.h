// The PC speaker through the sound card: tone changes stamped with game time
// go into a queue, and the sound device's thread renders them through
// SpeakerSynth a small fixed latency later, at their exact spacing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/speaker.h"
#include "platform/synth.h"
#include "host/tone_scheduler.h"

namespace platform::sdl {

using namespace platform::host;  // built on the shared host parts

class SdlSpeaker : public Speaker {
 public:
  // volume 0..100. Opens nothing when muted; when no sound device opens the
  // game goes on silently, with a note on standard error. With `keep`, every
  // change is also kept on game time (for --audio).
  SdlSpeaker(const Clock& clock, bool mute, int volume, bool keep = false);
  ~SdlSpeaker() override;
  bool HasSound() const { return device_ != 0; }
  const std::vector<ToneChange>& Timeline() const { return timeline_; }

 protected:
  void OnChange(const ToneChange& change) override;

 private:
  struct Change {
    std::int64_t at;  // stream position
    int hz;
  };
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(std::int16_t* out, int samples);

  bool keep_;
  std::vector<ToneChange> timeline_;
  SDL_AudioDeviceID device_ = 0;
  std::optional<SpeakerSynth> synth_;  // touched by the device's thread only
  std::vector<Change> due_;            // likewise
  std::optional<ToneScheduler> scheduler_;
  std::mutex mutex_;  // guards the members below
  std::deque<Change> queue_;
  std::int64_t rendered_ = 0;
  int lastHz_ = 0;  // the tone the queue ends on
};

}  // namespace platform::sdl
