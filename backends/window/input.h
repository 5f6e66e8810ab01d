// The window's events, read at the game's hand-overs: keys and typed text
// become the game's codes in the player's keyboard, the mouse (and touch,
// which SDL makes mouse events of) becomes the pointer's, gamepads the
// pad's, and what is the window's own (F-keys, closing, uncovering) is
// handed back to the run.
#pragma once

#include <SDL.h>

#include <span>

#include "backends/window/gamepads.h"
#include "backends/window/screen.h"
#include "backends/window/window_pointer.h"
#include "host/player/player_keyboard.h"

namespace window {

class WindowInput {
 public:
  // What an event asks of the run, besides the keys it typed.
  enum class Request {
    kNone,
    kClose,         // the window's close
    kRedraw,        // uncovered or resized
    kLostTextures,  // the renderer was reset
    kFullscreen,    // Alt+Enter, F11
    kScreenshot,    // F12
    kMute,          // Pause, the mute key
    kQuieter,
    kLouder,
    kEndKey,        // a key, a click or a pad's button on the closing picture
    kCardShown,     // Tab went down: the card over the picture
    kCardHidden,    // Tab let go, or the window lost the keyboard
  };

  WindowInput(const Screen& screen, WindowPointer& pointer, Gamepads& pads)
      : screen_(screen), pointer_(pointer), pads_(pads) {}

  // The player's keyboard the keys go to, once there is one.
  void SetKeyboard(host::PlayerKeyboard* keys) { keys_ = keys; }
  // The game is over and the closing picture shows: any key or click ends it.
  void Ending() { ending_ = true; }

  // Handles one event at wall time `now`.
  Request Handle(const SDL_Event& e, platform::GameDuration now);

 private:
  Request Keys(std::span<const std::uint8_t> codes);

  const Screen& screen_;
  WindowPointer& pointer_;
  Gamepads& pads_;
  host::PlayerKeyboard* keys_ = nullptr;
  bool ending_ = false;
  bool swallowText_ = false;  // the text SDL may send for a key already handled
};

}  // namespace window
