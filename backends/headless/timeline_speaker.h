// The speaker of a headless run: keeps every tone change on game time, for
// the WAV file written when the run ends. A run that writes no sound keeps
// nothing: a long run would otherwise grow by every jingle it plays.
#pragma once

#include <vector>

#include "platform/speaker.h"

namespace headless {

class TimelineSpeaker : public platform::Speaker {
 public:
  explicit TimelineSpeaker(const platform::Clock& clock, bool keep = true) : platform::Speaker(clock), keep_(keep) {}
  const std::vector<platform::ToneChange>& Timeline() const { return timeline_; }

 protected:
  void OnChange(const platform::ToneChange& change) override {
    if (keep_) timeline_.push_back(change);
  }

 private:
  bool keep_;
  std::vector<platform::ToneChange> timeline_;
};

}  // namespace headless
