// Keys of a modern keyboard as the game's DOS keyboard gave them: one code,
// or 0 and a scan code for the cursor pad and the function keys.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::sdl {

struct KeyAction {
  enum Kind {
    kNone,              // not a key of its own: typed text, if any, speaks for it
    kCodes,             // codes for the game
    kIgnore,            // handled here and of no use to the game (keypad 5)
    kToggleFullscreen,  // Alt+Enter, F11
    kScreenshot,        // F12
    // The sound, on keys the old keyboard never gave the game.
    kMute,     // Pause, the keyboard's mute key
    kQuieter,  // Ctrl+F11, the volume-down key
    kLouder,   // Ctrl+F12, the volume-up key
  };
  Kind kind = kNone;
  std::uint8_t codes[2] = {0, 0};
  int count = 0;
};

// A key going down, by its key code and position (the keypad counts by
// position, so it is the cursor pad with NumLock on or off).
KeyAction TranslateKeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);

// Typed text (UTF-8) as code page 437 codes; characters without one are
// dropped, and so are control characters (those come as keys).
std::vector<std::uint8_t> TypedTextCodes(std::string_view utf8);

}  // namespace platform::sdl
