// Tone changes on game time placed in a sound stream that a sound device
// renders a little later: any host that plays the speaker through a sound
// card (the window, the browser) schedules its changes with this.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "platform/game_time.h"
#include "platform/speaker.h"
#include "host/sound/synth.h"

namespace host {

// Game time to positions in the sound stream. A tone sequence that starts
// from silence is placed `latency` after what has been rendered so far;
// every later change keeps its game-time distance from that start, unless
// it would fall into samples already rendered (the game fell behind), when
// the whole sequence slides later.
class ToneScheduler {
 public:
  ToneScheduler(int sampleRate, std::int64_t latencySamples, std::int64_t leastLeadSamples)
      : rate_(sampleRate), latency_(latencySamples), lead_(leastLeadSamples) {}
  // The stream position of a change at game time `at`, with `rendered`
  // samples rendered so far and the speaker `idle` (silent, nothing queued).
  std::int64_t Place(platform::GameDuration at, std::int64_t rendered, bool idle);

 private:
  int rate_;
  std::int64_t latency_, lead_;
  std::optional<std::int64_t> offset_;  // stream position minus game time in samples
  std::int64_t last_ = 0;
};

// A speaker's tone changes on their way into a sound stream rendered
// `block` samples at a time: placed two blocks and a little more ahead, so
// that a change is never late for the block that carries it (a fresh stream
// places its first tone that far in, and it sounds from its very start),
// queued, and handed out block by block. Not locked: where the sound device
// renders on a thread of its own, the host holds its lock around Add, Quiet
// and Take.
class ToneStream {
 public:
  struct Due {
    int at;  // the sample within the block where the tone changes
    int hz;
  };

  ToneStream(int sampleRate, int block);
  // Queues a change; false when there was nothing to queue (silence while
  // the stream is quiet).
  bool Add(const platform::ToneChange& change);
  // Nothing queued, and the stream ends in silence.
  bool Quiet() const { return queue_.empty() && lastHz_ == 0; }
  // The changes that fall into the next `samples` of the stream, in order,
  // into `due` (emptied first).
  void Take(int samples, std::vector<Due>& due);

 private:
  struct Change {
    std::int64_t at;  // stream position
    int hz;
  };
  ToneScheduler scheduler_;
  std::deque<Change> queue_;
  std::int64_t rendered_ = 0;
  int lastHz_ = 0;  // the tone the queue ends on
};

// Renders one block: each tone up to the next change, as Take handed them out.
void RenderBlock(SpeakerSynth& synth, std::span<std::int16_t> out, std::span<const ToneStream::Due> due);

}  // namespace host
