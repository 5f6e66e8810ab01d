#include "backends/sdl/audio.h"

#include "backends/sdl/quiet_stderr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::sdl {
namespace {

constexpr int kWantRate = 48000;
constexpr int kWantBuffer = 512;  // about 11 ms
// --volume 100: a small speaker's level, well below what the synthesis can
// give without clipping (a square wave at full level is harsh).
constexpr float kFullVolume = 0.5f;

}  // namespace

SdlSpeaker::SdlSpeaker(const Clock& clock, bool mute, int volume, bool keep) : Speaker(clock), keep_(keep) {
  if (mute) return;
  std::optional<QuietStandardError> quiet(std::in_place);  // libraries finding no device say so at length
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    std::fprintf(stderr, "minibana: no sound (%s); playing on silently\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kWantRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kWantBuffer;
  want.callback = &SdlSpeaker::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  quiet.reset();
  if (device_ == 0) {
    std::fprintf(stderr, "minibana: no sound (%s); playing on silently\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  due_.reserve(4096);
  synth_.emplace(have.freq, kFullVolume * std::clamp(volume, 0, 100) / 100.0f);
  // Two device buffers and a little more: a change is never late for the
  // buffer that carries it.
  std::int64_t buffer = have.samples;
  scheduler_.emplace(have.freq, 2 * buffer + have.freq / 200, buffer + SpeakerSynth::kLatencySamples);
  SDL_PauseAudioDevice(device_, 0);
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSpeaker::OnChange(const ToneChange& change) {
  if (keep_) timeline_.push_back(change);
  if (device_ == 0) return;
  std::lock_guard lock(mutex_);
  bool idle = queue_.empty() && lastHz_ == 0;
  if (idle && change.hz == 0) return;
  queue_.push_back({scheduler_->Place(change.at, rendered_, idle), change.hz});
  lastHz_ = change.hz;
}

void SdlSpeaker::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlSpeaker*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream), bytes / 2);
}

void SdlSpeaker::Fill(std::int16_t* out, int samples) {
  // Take the changes that fall into this buffer, then render without the lock.
  std::int64_t start;
  due_.clear();
  {
    std::lock_guard lock(mutex_);
    start = rendered_;
    rendered_ += samples;
    while (!queue_.empty() && queue_.front().at < rendered_) {
      due_.push_back(queue_.front());
      queue_.pop_front();
    }
  }
  int pos = 0;
  for (const Change& c : due_) {
    int at = static_cast<int>(std::clamp<std::int64_t>(c.at - start, pos, samples));
    synth_->Render({out + pos, static_cast<std::size_t>(at - pos)});
    synth_->SetTone(c.hz);
    pos = at;
  }
  synth_->Render({out + pos, static_cast<std::size_t>(samples - pos)});
}

}  // namespace platform::sdl
