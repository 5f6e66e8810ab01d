// The game's picture in the window: the window opens with the first picture
// the game draws (or when the game first waits for a key), and a changed
// picture is shown when the display is ready for another.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "backends/window/screen.h"
#include "platform/game_time.h"
#include "platform/graphics.h"

namespace window {

// The window system, before the game starts: without it the game cannot
// run, and nothing is to be made on disk. Throws host::HostError.
void StartVideo();

class Frames {
 public:
  Frames(Screen& screen, const platform::Graphics& gfx);

  // Opens the window now if it is not open (the video first). `now` is the
  // wall time. Throws host::HostError.
  void Open(platform::GameDuration now);
  // Does the window show something other than the game's picture as it is?
  bool Dirty() const { return gfx_.Generation() != presented_ || redraw_; }
  // The window needs its picture again (uncovered, resized, textures lost).
  void Redraw() { redraw_ = true; }
  // Shows the picture when it changed and the display is ready for another;
  // opens the window for the game's first picture. `now` is the wall time
  // and `wallNow` reads it again, to learn what a frame cost.
  template <class WallNow>
  void ShowIfDue(platform::GameDuration now, WallNow wallNow) {
    if (!Dirty() || !OpenForPicture(now) || now < next_) return;
    Show();
    // Where drawing a frame is slow (no graphics card: software scaling),
    // frames come less often, so that they take at most a third of the
    // time and the game keeps its pace.
    const platform::GameDuration cost = wallNow() - now;
    next_ = now + std::max(period_, 3 * cost);
  }
  // When the next frame may be shown (wall time).
  platform::GameDuration NextFrame() const { return next_; }
  // The next picture goes up at once.
  void ShowSoon(platform::GameDuration now) { next_ = now; }

 private:
  bool OpenForPicture(platform::GameDuration now);
  void Show();

  Screen& screen_;
  const platform::Graphics& gfx_;
  std::uint64_t base_ = 0, presented_ = 0;  // generations: the blank screen, the one shown
  bool redraw_ = false;
  platform::GameDuration period_ = std::chrono::microseconds(16667);
  platform::GameDuration next_{};
};

}  // namespace window
