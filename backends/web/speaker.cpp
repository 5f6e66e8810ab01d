#include "backends/web/speaker.h"

#include <algorithm>

namespace backends::web {
namespace {

// The desktop's level at volume 100: a small speaker's, well below what the
// synthesis gives without clipping.
constexpr float kVolume = 0.5f;

}  // namespace

float* BrowserSpeaker::Open(int rate, int block) {
  block = std::max(block, 1);
  synth_.emplace(rate, kVolume);
  // As on the desktop: two blocks and a little more, so that a change is
  // never late for the block that carries it.
  scheduler_.emplace(rate, 2 * block + rate / 200, block + platform::SpeakerSynth::kLatencySamples);
  samples_.assign(block, 0);
  out_.assign(block, 0.0f);
  rendered_ = 0;
  queue_.clear();
  lastHz_ = 0;
  return out_.data();
}

void BrowserSpeaker::OnChange(const platform::ToneChange& change) {
  if (!synth_ || held_) return;
  bool idle = queue_.empty() && lastHz_ == 0;
  if (idle && change.hz == 0) return;
  queue_.push_back({scheduler_->Place(change.at, rendered_, idle), change.hz});
  lastHz_ = change.hz;
}

void BrowserSpeaker::Render(int samples) {
  if (!synth_) return;
  samples = std::clamp(samples, 0, static_cast<int>(out_.size()));
  const std::int64_t start = rendered_;
  rendered_ += samples;
  int pos = 0;
  while (!queue_.empty() && queue_.front().at < rendered_) {
    const Change c = queue_.front();
    queue_.pop_front();
    int at = static_cast<int>(std::clamp<std::int64_t>(c.at - start, pos, samples));
    synth_->Render({samples_.data() + pos, static_cast<std::size_t>(at - pos)});
    synth_->SetTone(c.hz);
    pos = at;
  }
  synth_->Render({samples_.data() + pos, static_cast<std::size_t>(samples - pos)});
  for (int i = 0; i < samples; ++i) out_[i] = samples_[i] / 32768.0f;
}

}  // namespace backends::web
