// A test machine for stroke play: keys that arrive at moments of game time
// (so a key can be pressed "during the roll" or "after the 50th line"), and
// the start-up screen already made.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

#include "game/state.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/support/fake_platform.h"

namespace stroke_testing {

using namespace std::chrono_literals;
using platform::GameDuration;

// Codes become available at their moment of game time; waiting for a key
// lets game time run on to the next one, as the headless runner does.
class TimedKeyboard : public platform::Keyboard {
 public:
  explicit TimedKeyboard(platform::Clock& clock) : clock_(clock) {}

  void At(GameDuration at, std::initializer_list<std::uint8_t> codes) {
    for (auto c : codes) keys_.push_back({at, c});
  }
  void Now(std::initializer_list<std::uint8_t> codes) { At(clock_.Now(), codes); }
  std::size_t Left() const { return keys_.size(); }

  bool KeyPressed() override { return HasKey(); }
  bool HasKey() const override { return !keys_.empty() && keys_.front().at <= clock_.Now(); }
  bool WaitingForKey() override {
    ++waits;
    if (onWait) onWait();
    return HasKey();
  }
  std::uint8_t TakeKey() override {
    auto c = keys_.front().code;
    keys_.pop_front();
    return c;
  }
  // The game waits for a key: game time runs on to the next one. False when
  // none is left.
  bool Arrive() {
    if (keys_.empty()) return false;
    if (keys_.front().at > clock_.Now()) clock_.Advance(keys_.front().at - clock_.Now());
    return true;
  }

  std::function<void()> onWait;  // called at every pass of the game's wait for a key
  int waits = 0;                 // passes of that wait

 private:
  struct Key {
    GameDuration at;
    std::uint8_t code;
  };
  platform::Clock& clock_;
  std::deque<Key> keys_;
};

struct StrokeMachine {
  testing_support::FakeMachine m;
  TimedKeyboard keys{m.clock};
  platform::Platform p{m.gfx, keys, m.clock, m.speaker, m.scoreFile, m.console, m.events};
  game::GameState s;

  StrokeMachine() { screens::InitScreen(s, p); }

  template <class T>
  bool Play(platform::Task<T> task) {
    return testing_support::PlayOn(keys, std::move(task));
  }
};

// Pixels of a region that differ between two screens, listed for a reader.
inline std::string RegionDiff(const platform::Graphics& a, const platform::Graphics& b, int x0, int y0,
                              int x1, int y1) {
  std::ostringstream out;
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y) && n++ < 20)
        out << "(" << x << "," << y << "): " << a.GetPixel(x, y) << " vs " << b.GetPixel(x, y) << "\n";
  if (n > 20) out << "... " << n << " pixels differ\n";
  return out.str();
}

inline int CountColour(const platform::Graphics& g, int x0, int y0, int x1, int y1, int colour) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += g.GetPixel(x, y) == colour;
  return n;
}

}  // namespace stroke_testing
