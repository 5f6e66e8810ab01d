/*
 * Stamps tone changes with game time and hands them to OnChange.
 */
#include "platform/speaker.h"

namespace platform {

void Speaker::Sound(int hz) {
  ++requests_;
  OnRequest(hz);
  // Sound(0) is counted yet leaves the old tone sounding.
  if (hz < kLowestTone) return;
  current_ = hz;
  OnChange({clock_.Now(), hz});
}

void Speaker::NoSound() {
  current_ = 0;
  OnChange({clock_.Now(), 0});
}

}  // namespace platform
