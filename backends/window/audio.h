// The PC speaker through the sound card: tone changes stamped with game time
// go into a queue, and the sound device's thread renders them through
// SpeakerSynth a small fixed latency later, at their exact spacing.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/speaker.h"
#include "host/sound/synth.h"
#include "host/sound/tone_scheduler.h"

namespace window {

using namespace host;  // built on the shared host parts

class SdlSpeaker : public platform::Speaker {
 public:
  // volume 0..100. The sound device is opened for a tone and closed again
  // once the speaker has been silent a moment, so that a game at rest keeps
  // no sound thread awake; muted, it is never opened. When no sound device
  // opens the game goes on silently, with one note on standard error. With
  // `keep`, every change is also kept on game time (for --audio).
  SdlSpeaker(const platform::Clock& clock, bool mute, int volume, bool keep = false);
  ~SdlSpeaker() override;
  bool HasSound() const { return device_ != 0; }
  const std::vector<platform::ToneChange>& Timeline() const { return timeline_; }

  // The player's sound keys; a tone already sounding is cut by muting.
  void SetMute(bool mute);
  void SetVolume(int volume);
  bool Muted() const { return muted_; }
  int Volume() const { return volume_; }

  // The BIOS's beep for a full type-ahead buffer, at the host's turn (it
  // may open the device); none of the game's tones.
  void Beep();

  // When the device may be closed (the silence has been played out); the
  // host calls Tend then, or later.
  std::optional<std::chrono::steady_clock::time_point> CloseDue() const { return device_ ? closeAt_ : std::nullopt; }
  // The host's turn: opens the device for tones asked for since it closed,
  // closes it once its silence has been played.
  void Tend();

 protected:
  void OnChange(const platform::ToneChange& change) override;

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(std::int16_t* out, int samples);
  bool StartAudio();
  bool OpenDevice();
  void CloseDevice();
  void Queue(const platform::ToneChange& change);

  bool keep_;
  std::vector<platform::ToneChange> timeline_;
  std::vector<platform::ToneChange> waiting_;  // tones asked for while the device was closed
  bool muted_;
  int volume_;
  bool audioUp_ = false;
  bool failed_ = false;  // no sound to be had; said once
  SDL_AudioDeviceID device_ = 0;
  std::optional<std::chrono::steady_clock::time_point> closeAt_;
  std::atomic<float> gain_;            // set by the player, taken by the device's thread
  float appliedGain_ = 0;              // touched by the device's thread only
  std::optional<SpeakerSynth> synth_;  // likewise
  std::optional<BufferFullBeep> beep_; // likewise
  int beepsStarted_ = 0;               // likewise
  std::atomic<int> beepsAsked_{0};     // by the player, taken by the device's thread
  std::vector<ToneStream::Due> due_;   // likewise
  std::mutex mutex_;                   // guards the stream
  std::optional<ToneStream> stream_;
};

}  // namespace window
