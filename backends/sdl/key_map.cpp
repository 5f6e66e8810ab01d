/*
 * Turns an SDL key press into the bytes a DOS program would have read, or into a command for the
 * window, and turns typed text into code page 437 bytes. A key press goes through a fixed series
 * of tests and the first match wins. A key that no test claims comes back as kNone, which leaves
 * it to the typed text. Neither path keeps state between calls.
 */
#include "backends/sdl/key_map.h"

#include "platform/cp437.h"
#include "host/key_script.h"
#include "platform/keyboard.h"

namespace platform::sdl {

using namespace platform::host;  // built on the shared host parts
namespace {

KeyAction Codes(std::uint8_t code) {
  KeyAction a;
  a.kind = KeyAction::kCodes;
  a.codes[0] = code;
  a.count = 1;
  return a;
}

// codes[0] keeps its default 0, the lead byte that tells the game a scan code follows.
KeyAction Extended(std::uint8_t scan) {
  KeyAction a;
  a.kind = KeyAction::kCodes;
  a.codes[1] = scan;
  a.count = 2;
  return a;
}

KeyAction Only(KeyAction::Kind kind) {
  KeyAction a;
  a.kind = kind;
  return a;
}

// Goes by position alone, so NumLock does not matter. kNone means no key of this pad's cursor
// block, and the caller goes on with its other tests.
KeyAction Keypad(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_KP_7: return Extended(key::kHome);
    case SDL_SCANCODE_KP_8: return Extended(key::kUp);
    case SDL_SCANCODE_KP_9: return Extended(key::kPgUp);
    case SDL_SCANCODE_KP_4: return Extended(key::kLeft);
    case SDL_SCANCODE_KP_5: return Only(KeyAction::kIgnore);
    case SDL_SCANCODE_KP_6: return Extended(key::kRight);
    case SDL_SCANCODE_KP_1: return Extended(key::kEnd);
    case SDL_SCANCODE_KP_2: return Extended(key::kDown);
    case SDL_SCANCODE_KP_3: return Extended(key::kPgDn);
    case SDL_SCANCODE_KP_0: return Extended(key::kIns);
    case SDL_SCANCODE_KP_PERIOD: return Extended(key::kDel);
    case SDL_SCANCODE_KP_ENTER: return Codes(key::kEnter);
    default: return {};
  }
}

}  // namespace

KeyAction TranslateKeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  // Must come before Keypad(), which would make a plain Enter of the keypad's Enter even with Alt
  // held.
  if ((sym == SDLK_RETURN || scancode == SDL_SCANCODE_KP_ENTER) && alt) return Only(KeyAction::kToggleFullscreen);
  if (KeyAction pad = Keypad(scancode); pad.kind != KeyAction::kNone) return pad;
  if (sym == SDLK_AUDIOMUTE || (sym == SDLK_PAUSE && !ctrl)) return Only(KeyAction::kMute);
  // The Ctrl tests stand ahead of the switch, whose F11 and F12 cases ignore the modifiers.
  if (sym == SDLK_VOLUMEDOWN || (sym == SDLK_F11 && ctrl)) return Only(KeyAction::kQuieter);
  if (sym == SDLK_VOLUMEUP || (sym == SDLK_F12 && ctrl)) return Only(KeyAction::kLouder);
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2: return Codes(key::kEnter);
    case SDLK_SPACE: return Codes(key::kSpace);
    case SDLK_ESCAPE: return Codes(key::kEsc);
    case SDLK_BACKSPACE: return Codes(key::kBackspace);
    case SDLK_TAB: return Codes(9);
    case SDLK_HOME: return Extended(key::kHome);
    case SDLK_UP: return Extended(key::kUp);
    case SDLK_PAGEUP: return Extended(key::kPgUp);
    case SDLK_LEFT: return Extended(key::kLeft);
    case SDLK_RIGHT: return Extended(key::kRight);
    case SDLK_END: return Extended(key::kEnd);
    case SDLK_DOWN: return Extended(key::kDown);
    case SDLK_PAGEDOWN: return Extended(key::kPgDn);
    case SDLK_INSERT: return Extended(key::kIns);
    case SDLK_DELETE: return Extended(key::kDel);
    case SDLK_F11: return Only(KeyAction::kToggleFullscreen);
    case SDLK_F12: return Only(KeyAction::kScreenshot);
    default: break;
  }
  // F1 to F10 have consecutive key codes and scan codes from 59: F3 gives 0, 61.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return Extended(static_cast<std::uint8_t>(59 + (sym - SDLK_F1)));
  // Ctrl and a letter gave its control code; with the break check off even
  // Ctrl+C is only a key.
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) return Codes(static_cast<std::uint8_t>(sym - SDLK_a + 1));
  // Ctrl+Break: nothing reaches the game.
  if (sym == SDLK_PAUSE || sym == SDLK_CANCEL) return Only(KeyAction::kIgnore);
  return {};
}

std::vector<std::uint8_t> TypedTextCodes(std::string_view utf8) {
  std::vector<std::uint8_t> codes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto b0 = static_cast<unsigned char>(utf8[i]);
    // Continuation bytes that the lead byte promises; -1 when it cannot begin a sequence.
    int extra = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    // Testing for -1 first keeps it out of the unsigned sum. A sequence cut off by the end of the
    // text is skipped too.
    if (extra < 0 || i + extra >= utf8.size()) {
      ++i;  // not UTF-8: skip the byte
      continue;
    }
    // The mask keeps the lead byte's payload: for C3 A9, C3 & 1F is 3, and the loop makes it 3 <<
    // 6 | 29 = E9.
    char32_t c = extra == 0 ? b0 : b0 & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (b & 0x3F);
    }
    // After a bad continuation only the lead byte is passed over, so C3 41 still yields the A.
    i += ok ? extra + 1 : 1;
    if (!ok) continue;
    if (auto code = Cp437FromUnicode(c)) codes.push_back(*code);
  }
  return codes;
}

}  // namespace platform::sdl
