#include "backends/window/key_map.h"

#include <optional>

#include "host/dos/cp437.h"

namespace window {

using namespace host;  // built on the shared host parts
namespace {

KeyAction Only(KeyAction::Kind kind) {
  KeyAction a;
  a.kind = kind;
  return a;
}

// The key by its meaning on the player's layout: letters by the letter they
// type; the digit row, the punctuation keys and the keypad by position, so
// that Alt+1, Ctrl+[ and the keypad are the same keys whatever the layout
// types on them (where it types a letter, the letter wins).
std::optional<PcKey> PcKeyOf(SDL_Keycode sym, SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_KP_MULTIPLY: return PcKey::kPadStar;
    case SDL_SCANCODE_KP_MINUS: return PcKey::kPadMinus;
    case SDL_SCANCODE_KP_PLUS: return PcKey::kPadPlus;
    case SDL_SCANCODE_KP_DIVIDE: return PcKey::kPadSlash;
    case SDL_SCANCODE_PAUSE:
    case SDL_SCANCODE_SCROLLLOCK: return PcKey::kBreak;
    case SDL_SCANCODE_KP_0: return PcKey::kPad0;
    case SDL_SCANCODE_KP_1: return PcKey::kPad1;
    case SDL_SCANCODE_KP_2: return PcKey::kPad2;
    case SDL_SCANCODE_KP_3: return PcKey::kPad3;
    case SDL_SCANCODE_KP_4: return PcKey::kPad4;
    case SDL_SCANCODE_KP_5: return PcKey::kPad5;
    case SDL_SCANCODE_KP_6: return PcKey::kPad6;
    case SDL_SCANCODE_KP_7: return PcKey::kPad7;
    case SDL_SCANCODE_KP_8: return PcKey::kPad8;
    case SDL_SCANCODE_KP_9: return PcKey::kPad9;
    case SDL_SCANCODE_KP_PERIOD: return PcKey::kPadPoint;
    case SDL_SCANCODE_KP_ENTER: return PcKey::kPadEnter;
    default: break;
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<PcKey>(static_cast<int>(PcKey::kDigit1) + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return PcKey::kDigit0;
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<PcKey>(static_cast<int>(PcKey::kA) + (sym - SDLK_a));
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_ESCAPE: return PcKey::kEsc;
    case SDLK_RETURN:
    case SDLK_RETURN2: return PcKey::kEnter;
    case SDLK_BACKSPACE: return PcKey::kBackspace;
    case SDLK_TAB: return PcKey::kTab;
    case SDLK_SPACE: return PcKey::kSpace;
    case SDLK_UP: return PcKey::kUp;
    case SDLK_DOWN: return PcKey::kDown;
    case SDLK_LEFT: return PcKey::kLeft;
    case SDLK_RIGHT: return PcKey::kRight;
    case SDLK_HOME: return PcKey::kHome;
    case SDLK_END: return PcKey::kEnd;
    case SDLK_PAGEUP: return PcKey::kPgUp;
    case SDLK_PAGEDOWN: return PcKey::kPgDn;
    case SDLK_INSERT: return PcKey::kIns;
    case SDLK_DELETE: return PcKey::kDel;
    case SDLK_PAUSE:
    case SDLK_CANCEL: return PcKey::kBreak;
    default: break;
  }
  switch (sc) {
    case SDL_SCANCODE_MINUS: return PcKey::kMinus;
    case SDL_SCANCODE_EQUALS: return PcKey::kEquals;
    case SDL_SCANCODE_LEFTBRACKET: return PcKey::kLeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return PcKey::kRightBracket;
    case SDL_SCANCODE_BACKSLASH: return PcKey::kBackslash;
    case SDL_SCANCODE_SEMICOLON: return PcKey::kSemicolon;
    case SDL_SCANCODE_APOSTROPHE: return PcKey::kQuote;
    case SDL_SCANCODE_GRAVE: return PcKey::kBackquote;
    case SDL_SCANCODE_COMMA: return PcKey::kComma;
    case SDL_SCANCODE_PERIOD: return PcKey::kPeriod;
    case SDL_SCANCODE_SLASH: return PcKey::kSlash;
    default: return std::nullopt;
  }
}

}  // namespace

Modifiers HeldModifiers(Uint16 mod) {
  // AltGr types characters (and shows as Ctrl+Alt on some systems): with it
  // neither Ctrl nor Alt counts.
  const bool altGr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;
  Modifiers held;
  held.shift = (mod & KMOD_SHIFT) != 0;
  held.ctrl = !altGr && (mod & KMOD_CTRL) != 0;
  held.alt = !altGr && (mod & KMOD_LALT) != 0;
  held.numLock = (mod & KMOD_NUM) != 0;
  return held;
}

KeyAction TranslateKeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  const Modifiers held = HeldModifiers(mod);
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  if ((sym == SDLK_RETURN || scancode == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT)) {
    return Only(KeyAction::kToggleFullscreen);
  }
  // The sound, on keys the old keyboard never gave the game.
  if (sym == SDLK_AUDIOMUTE || (sym == SDLK_PAUSE && !ctrl)) return Only(KeyAction::kMute);
  if (sym == SDLK_VOLUMEDOWN || (sym == SDLK_F11 && ctrl)) return Only(KeyAction::kQuieter);
  if (sym == SDLK_VOLUMEUP || (sym == SDLK_F12 && ctrl)) return Only(KeyAction::kLouder);
  if (sym == SDLK_F11) return Only(KeyAction::kToggleFullscreen);
  if (sym == SDLK_F12) return Only(KeyAction::kScreenshot);
  // The game reads Tab nowhere but on the board, where it would start the
  // next round as any key does; the window takes it to show the card.
  if (sym == SDLK_TAB && !held.shift && !held.ctrl && !held.alt) return Only(KeyAction::kCard);
  const std::optional<PcKey> key = PcKeyOf(sym, scancode);
  // A key the PC keyboard did not have gives its typed character, but with
  // Ctrl or Alt nothing at all, as every key of the table without a code.
  if (!key) return held.ctrl || held.alt ? Only(KeyAction::kIgnore) : KeyAction{};
  const Keystroke k = BiosKeystroke(*key, held);
  switch (k.kind) {
    case Keystroke::kText: return {};
    case Keystroke::kNothing: return Only(KeyAction::kIgnore);
    case Keystroke::kBreak: return Only(KeyAction::kBreak);
    case Keystroke::kCodes: break;
  }
  KeyAction a;
  a.kind = KeyAction::kCodes;
  a.codes[0] = k.codes[0];
  a.codes[1] = k.codes[1];
  a.count = k.count;
  return a;
}

}  // namespace window
