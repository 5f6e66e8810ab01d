// Keys of a modern keyboard as the game's DOS keyboard gave them: one code,
// or 0 and a scan code for the cursor pad and the function keys.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/dos/dos_keys.h"
#include "host/dos/utf8.h"

namespace window {

struct KeyAction {
  enum Kind {
    kNone,              // not a key of its own: typed text, if any, speaks for it
    kCodes,             // codes for the game
    kIgnore,            // a key that gave the game nothing (keypad 5, Ctrl+Up, Alt+Esc)
    kBreak,             // Ctrl+Break (Ctrl+Pause, Ctrl+Scroll Lock)
    kToggleFullscreen,  // Alt+Enter, F11
    kScreenshot,        // F12
    kCard,              // Tab: the round's card over the picture while held
    // The sound, on keys the old keyboard never gave the game.
    kMute,     // Pause, the keyboard's mute key
    kQuieter,  // Ctrl+F11, the volume-down key
    kLouder,   // Ctrl+F12, the volume-up key
  };
  Kind kind = kNone;
  std::uint8_t codes[2] = {0, 0};
  int count = 0;
};

// SDL's modifier state as the BIOS table's: left Alt is Alt, AltGr is neither.
host::Modifiers HeldModifiers(Uint16 mod);

// A key going down, by its key code, position and the modifiers held, as the
// BIOS gave it (docs/window.md has the whole table); F11, Alt+Enter, F12 and
// Tab (without Shift, Ctrl or Alt) are the window's own.
KeyAction TranslateKeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);

// Typed text (UTF-8) as code page 437 codes: the host layer's, shared with
// every host.
using host::TypedTextCodes;

}  // namespace window
