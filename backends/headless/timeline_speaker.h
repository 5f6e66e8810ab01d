// The speaker of a headless run: keeps every tone change on game time, for
// the WAV file written when the run ends. A run that writes no sound keeps
// nothing: a long run would otherwise grow by every jingle it plays.
#pragma once

#include <vector>

#include "platform/speaker.h"

namespace platform::headless {

class TimelineSpeaker : public Speaker {
 public:
  explicit TimelineSpeaker(const Clock& clock, bool keep = true) : Speaker(clock), keep_(keep) {}
  const std::vector<ToneChange>& Timeline() const { return timeline_; }

 protected:
  void OnChange(const ToneChange& change) override {
    if (keep_) timeline_.push_back(change);
  }

 private:
  bool keep_;
  std::vector<ToneChange> timeline_;
};

}  // namespace platform::headless
