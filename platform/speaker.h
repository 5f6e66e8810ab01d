// The PC speaker: one square-wave tone at a time, changed at once.
#pragma once

#include <vector>

#include "platform/clock.h"

namespace platform {

// A tone change at a moment of game time; hz 0 is silence.
struct ToneChange {
  GameDuration at{};
  int hz = 0;
};

class Speaker {
 public:
  explicit Speaker(const Clock& clock) : clock_(clock) {}
  virtual ~Speaker() = default;
  // A tone of hz Hz replaces the sounding one at once; 18 Hz or less is
  // below the speaker's lowest tone and leaves it as it was.
  void Sound(int hz);
  void NoSound();

  int CurrentHz() const { return current_; }
  std::size_t Requests() const { return requests_; }

 protected:
  // Every request as the game made it, before the 18 Hz rule (tests and
  // logs count them here).
  virtual void OnRequest(int /*hz*/) {}
  // Hosts hear every effective change here, stamped with game time.
  virtual void OnChange(const ToneChange& change) = 0;

 private:
  const Clock& clock_;
  int current_ = 0;
  std::size_t requests_ = 0;
};

inline constexpr int kLowestTone = 19;

}  // namespace platform
