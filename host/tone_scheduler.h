// Tone changes on game time placed in a sound stream that a sound device
// renders a little later: any host that plays the speaker through a sound
// card (the window, the browser) schedules its changes with this.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/game_time.h"

namespace platform::host {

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
  std::int64_t Place(GameDuration at, std::int64_t rendered, bool idle);

 private:
  int rate_;
  std::int64_t latency_, lead_;
  std::optional<std::int64_t> offset_;  // stream position minus game time in samples
  std::int64_t last_ = 0;
};

}  // namespace platform::host
