#include "backends/window/audio.h"

#include "backends/window/quiet_stderr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace window {
namespace {

constexpr int kWantRate = 48000;
constexpr int kWantBuffer = 512;  // about 11 ms
// --volume 100: a small speaker's level, well below what the synthesis can
// give without clipping (a square wave at full level is harsh).
constexpr float kFullVolume = 0.5f;
// A silent speaker's device is closed after this; the jingle's gaps are far
// shorter, so a tune is never cut into pieces.
constexpr auto kCloseAfterSilence = std::chrono::milliseconds(500);

}  // namespace

SdlSpeaker::SdlSpeaker(const platform::Clock& clock, bool mute, int volume, bool keep)
    : platform::Speaker(clock), keep_(keep), muted_(mute), volume_(std::clamp(volume, 0, 100)), gain_(kFullVolume * volume_ / 100.0f) {
  // Up front, so that the first tone only opens the device.
  if (!muted_) StartAudio();
}

SdlSpeaker::~SdlSpeaker() {
  CloseDevice();
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeaker::StartAudio() {
  if (audioUp_) return true;
  if (failed_) return false;
  int up;
  {
    QuietStandardError quiet;  // libraries finding no device say so at length
    up = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (up != 0) {
    std::fprintf(stderr, "minibana: no sound (%s); playing on silently\n", SDL_GetError());
    failed_ = true;
    return false;
  }
  audioUp_ = true;
  return true;
}

bool SdlSpeaker::OpenDevice() {
  if (device_ != 0) return true;
  if (muted_ || !StartAudio()) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = kWantRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kWantBuffer;
  want.callback = &SdlSpeaker::Callback;
  want.userdata = this;
  {
    QuietStandardError quiet;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  }
  if (device_ == 0) {
    std::fprintf(stderr, "minibana: no sound (%s); playing on silently\n", SDL_GetError());
    failed_ = true;
    return false;
  }
  due_.reserve(4096);
  appliedGain_ = gain_;
  synth_.emplace(have.freq, appliedGain_);
  beep_.emplace(have.freq, appliedGain_);
  beepsStarted_ = beepsAsked_;
  // A fresh device starts a fresh stream.
  stream_.emplace(have.freq, have.samples);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // the device's thread has ended when this returns
  device_ = 0;
  closeAt_.reset();
  synth_.reset();
  beep_.reset();
}

void SdlSpeaker::SetMute(bool mute) {
  muted_ = mute;
  if (muted_) {
    waiting_.clear();
    CloseDevice();
  }
}

void SdlSpeaker::SetVolume(int volume) {
  volume_ = std::clamp(volume, 0, 100);
  gain_ = kFullVolume * volume_ / 100.0f;
}

void SdlSpeaker::Beep() {
  if (!OpenDevice()) return;
  ++beepsAsked_;
  // A device opened for the beep alone closes again after it, as after a tone.
  std::lock_guard lock(mutex_);
  if (stream_->Quiet() || closeAt_) closeAt_ = std::chrono::steady_clock::now() + kCloseAfterSilence;
}

void SdlSpeaker::Tend() {
  if (!waiting_.empty()) {
    // The tones the game asked for since the device closed: it opens now,
    // at the host's turn, and they are played from their own moments.
    if (OpenDevice())
      for (const platform::ToneChange& c : waiting_) Queue(c);
    waiting_.clear();
  }
  if (device_ == 0 || !closeAt_ || std::chrono::steady_clock::now() < *closeAt_) return;
  {
    std::lock_guard lock(mutex_);
    if (!stream_->Quiet()) return;
  }
  CloseDevice();
}

void SdlSpeaker::OnChange(const platform::ToneChange& change) {
  if (keep_) timeline_.push_back(change);
  if (device_ != 0) {
    Queue(change);
  } else if (!muted_ && !failed_ && (change.hz != 0 || !waiting_.empty())) {
    // Never opened inside the game's step: the host's next turn does it.
    waiting_.push_back(change);
  }
}

void SdlSpeaker::Queue(const platform::ToneChange& change) {
  std::lock_guard lock(mutex_);
  if (!stream_->Add(change)) return;
  // The silence is played some 25 ms later, and the speaker's filters ring
  // out a little after it.
  if (change.hz == 0) {
    closeAt_ = std::chrono::steady_clock::now() + kCloseAfterSilence;
  } else {
    closeAt_.reset();
  }
}

void SdlSpeaker::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlSpeaker*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream), bytes / 2);
}

void SdlSpeaker::Fill(std::int16_t* out, int samples) {
  if (const float g = gain_; g != appliedGain_) {
    appliedGain_ = g;
    synth_->SetVolume(g);
    beep_->SetVolume(g);
  }
  if (const int asked = beepsAsked_; asked != beepsStarted_) {
    beepsStarted_ = asked;
    beep_->Start();
  }
  // Take the changes that fall into this buffer, then render without the lock.
  {
    std::lock_guard lock(mutex_);
    stream_->Take(samples, due_);
  }
  RenderBlock(*synth_, {out, static_cast<std::size_t>(samples)}, due_);
  beep_->AddTo({out, static_cast<std::size_t>(samples)});
}

}  // namespace window
