#include "backends/web/speaker.h"

#include <algorithm>

namespace web {
namespace {

// The desktop's level at volume 100: a small speaker's, well below what the
// synthesis gives without clipping.
constexpr float kVolume = 0.5f;

}  // namespace

float* BrowserSpeaker::Open(int rate, int block) {
  block = std::max(block, 1);
  synth_.emplace(rate, kVolume);
  beep_.emplace(rate, kVolume);
  stream_.emplace(rate, block);
  samples_.assign(block, 0);
  out_.assign(block, 0.0f);
  return out_.data();
}

void BrowserSpeaker::OnChange(const platform::ToneChange& change) {
  if (!synth_ || held_) return;
  stream_->Add(change);
}

void BrowserSpeaker::Render(int samples) {
  if (!synth_) return;
  samples = std::clamp(samples, 0, static_cast<int>(out_.size()));
  stream_->Take(samples, due_);
  host::RenderBlock(*synth_, {samples_.data(), static_cast<std::size_t>(samples)}, due_);
  beep_->AddTo({samples_.data(), static_cast<std::size_t>(samples)});
  for (int i = 0; i < samples; ++i) out_[i] = samples_[i] / 32768.0f;
}

}  // namespace web
