/*
 * Walks the script with one index, next_, that only moves forward. Looking ahead with NextKey or
 * KeyDue leaves it alone; taking a snap or a key steps past the item. The pointers returned lead
 * into script_, so they must not outlive the feed.
 */
#include "host/script/script_feed.h"

#include <variant>

namespace host {

const ScriptKey* ScriptFeed::NextKey() const {
  for (std::size_t i = next_; i < script_.size(); ++i)
    if (auto* k = std::get_if<ScriptKey>(&script_[i])) return k;
  return nullptr;
}

bool ScriptFeed::KeyDue(platform::GameDuration now, platform::GameDuration lastRead, bool waiting) const {
  const ScriptKey* k = NextKey();
  if (!k) return false;
  // After a key read at 2000 ms, +500 is due from 2500 ms, waiting or not.
  return k->afterMs ? now >= DueTime(*k, lastRead) : waiting;
}

bool ScriptFeed::TakeSnaps(const Snapper& snap) {
  while (next_ < script_.size()) {
    auto* s = std::get_if<ScriptSnap>(&script_[next_]);
    if (!s) break;
    ++next_;  // first, so that a failing snap is not taken again
    if (snap && !snap(s->path)) return false;
  }
  return true;
}

const ScriptKey* ScriptFeed::TakeKey(const Snapper& snap) {
  if (!TakeSnaps(snap) || next_ == script_.size()) return nullptr;
  // TakeSnaps stopped at an item that is no snap, so this get cannot throw.
  return &std::get<ScriptKey>(script_[next_++]);
}

int ScriptFeed::NextLine() const {
  if (next_ == script_.size()) return 0;
  return std::visit([](const auto& item) { return item.line; }, script_[next_]);
}

}  // namespace host
