/*
 * Maps game times to sample positions and hands tone changes out block by block. Add places a
 * change relative to the samples Take has counted so far, and Take turns positions into offsets
 * within its block. RenderBlock then fills the block, switching tone at each offset.
 */
#include "host/sound/tone_scheduler.h"

#include <algorithm>

namespace host {

std::int64_t ToneScheduler::Place(platform::GameDuration at, std::int64_t rendered, bool idle) {
  const std::int64_t t = at.count() * rate_ / 1000000;
  if (!offset_ || idle) offset_ = rendered + latency_ - t;
  std::int64_t pos = t + *offset_;
  // Sliding the offset, not just this position, keeps the spacing of later changes.
  if (pos < rendered + lead_) {
    *offset_ += rendered + lead_ - pos;
    pos = rendered + lead_;
  }
  pos = std::max(pos, last_);  // never out of order
  last_ = pos;
  return pos;
}

// With blocks of 512 at 48000 Hz, the latency is 1264 samples and the least lead 536.
ToneStream::ToneStream(int sampleRate, int block)
    : scheduler_(sampleRate, 2 * std::int64_t{block} + sampleRate / 200,
                 std::int64_t{block} + SpeakerSynth::kLatencySamples) {}

bool ToneStream::Add(const platform::ToneChange& change) {
  // Asked before the push, since a queued change ends the quiet.
  const bool idle = Quiet();
  if (idle && change.hz == 0) return false;
  queue_.push_back({scheduler_.Place(change.at, rendered_, idle), change.hz});
  lastHz_ = change.hz;
  return true;
}

void ToneStream::Take(int samples, std::vector<Due>& due) {
  due.clear();
  const std::int64_t start = rendered_;
  rendered_ += samples;
  int pos = 0;
  while (!queue_.empty() && queue_.front().at < rendered_) {
    // Offsets never decrease, so the unsigned at - pos in RenderBlock cannot wrap.
    pos = static_cast<int>(std::clamp<std::int64_t>(queue_.front().at - start, pos, samples));
    due.push_back({pos, queue_.front().hz});
    queue_.pop_front();
  }
}

void RenderBlock(SpeakerSynth& synth, std::span<std::int16_t> out, std::span<const ToneStream::Due> due) {
  std::size_t pos = 0;
  for (const ToneStream::Due& d : due) {
    const auto at = static_cast<std::size_t>(d.at);
    synth.Render(out.subspan(pos, at - pos));
    synth.SetTone(d.hz);
    pos = at;
  }
  synth.Render(out.subspan(pos));
}

}  // namespace host
