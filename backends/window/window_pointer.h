// Mouse and touch in the window: SDL's mouse events (SDL makes them of
// touches too) for the shared pointer logic, and the Esc question shown in
// the window's title, outside the game's picture.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "host/player/pointer.h"

namespace window {

using namespace host;

class WindowPointer {
 public:
  using WallTime = PointerInput::WallTime;
  static constexpr const char* kTitle = "Qo-MINIBANA";

  // Hands a mouse event to `input`; `pixelAt` gives the screen pixel under
  // a point of the window, in the window's own coordinates.
  template <class PixelAt>
  static void Handle(const SDL_Event& e, PointerInput& input, PixelAt pixelAt, WallTime now) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input.Down(pixelAt(e.button.x, e.button.y));
        else if (e.button.button == SDL_BUTTON_RIGHT) input.Esc(now);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK) input.Move(pixelAt(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.Up(pixelAt(e.button.x, e.button.y));
        break;
      default:
        break;
    }
  }

  // In full screen the mouse pointer hides once the mouse has rested for
  // kCursorRest, so that it does not sit on the picture, and shows again as
  // soon as the mouse moves or a button is pressed.
  static constexpr WallTime kCursorRest = std::chrono::seconds(2);
  void Moved(WallTime now) { moved_ = now; }
  bool CursorWanted(WallTime now, bool fullscreen) const { return !fullscreen || now - moved_ < kCursorRest; }
  // When the pointer is next to hide, if it shows now and is to hide.
  std::optional<WallTime> CursorHides(WallTime now, bool fullscreen) const {
    if (!fullscreen || !CursorWanted(now, fullscreen)) return std::nullopt;
    return moved_ + kCursorRest;
  }

  // The title the window carries without a question.
  void SetTitle(std::string title) { base_ = std::move(title); }
  // The title the window should carry now for `input`'s Esc question;
  // empty when it carries it already.
  std::string TitleChange(WallTime now, const PointerInput& input);
  // When the title must change back, if it shows a question.
  std::optional<WallTime> TitleDue(const PointerInput& input) const {
    return asking_ ? input.EscAskEnds() : std::nullopt;
  }

 private:
  std::string base_ = kTitle;
  std::string title_ = kTitle;
  bool asking_ = false;
  WallTime moved_{};
};

}  // namespace window
