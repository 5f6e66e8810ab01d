/*
 * Turns game times into stream positions that never decrease, anchored afresh after silence.
 */
#include "host/tone_scheduler.h"

#include <algorithm>

namespace platform::host {

std::int64_t ToneScheduler::Place(GameDuration at, std::int64_t rendered, bool idle) {
  const std::int64_t t = at.count() * rate_ / 1000000;
  if (!offset_ || idle) offset_ = rendered + latency_ - t;
  std::int64_t pos = t + *offset_;
  // The shift goes into offset_, so later changes keep their spacing.
  if (pos < rendered + lead_) {
    *offset_ += rendered + lead_ - pos;
    pos = rendered + lead_;
  }
  pos = std::max(pos, last_);  // never out of order
  last_ = pos;
  return pos;
}

}  // namespace platform::host
