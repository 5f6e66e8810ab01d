// The speaker of a headless run: keeps every tone change on game time, for
// the WAV file written when the run ends.
#pragma once

#include <vector>

#include "platform/speaker.h"

namespace platform::headless {

class TimelineSpeaker : public Speaker {
 public:
  using Speaker::Speaker;
  const std::vector<ToneChange>& Timeline() const { return timeline_; }

 protected:
  void OnChange(const ToneChange& change) override { timeline_.push_back(change); }

 private:
  std::vector<ToneChange> timeline_;
};

}  // namespace platform::headless
