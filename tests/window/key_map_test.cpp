// SDL's keys onto the BIOS key table, and the window's own keys.
#include "backends/window/key_map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using window::KeyAction;
using window::TranslateKeyDown;

// Passes SDL key presses, given as key, place and modifiers, to TranslateKeyDown and compares the
// answer as a short string. Describe writes that string: an action of the window's own is a word,
// and codes for the game are their numbers joined by commas, so Up reads 0,72 and Enter 13. One
// string for every kind of answer lets the table keep its expectations in one column, and a
// failure prints both sides in readable form.
std::string Describe(const KeyAction& a) {
  switch (a.kind) {
    case KeyAction::kNone: return "text";
    // Kept apart from kNone, which leaves the key to the text it types: minus alone is "text",
    // while Ctrl+; is "ignored" and gives nothing.
    case KeyAction::kIgnore: return "ignored";
    case KeyAction::kBreak: return "break";
    case KeyAction::kToggleFullscreen: return "fullscreen";
    case KeyAction::kScreenshot: return "screenshot";
    case KeyAction::kCard: return "card";
    case KeyAction::kMute: return "mute";
    case KeyAction::kQuieter: return "quieter";
    case KeyAction::kLouder: return "louder";
    // Leaves the switch for the loop below; the other kinds have returned by then.
    case KeyAction::kCodes: break;
  }
  std::string s;
  // The comma goes before each code but the first, and count says how many codes to read: 0 and 72
  // become "0,72".
  for (int i = 0; i < a.count; ++i) s += (i ? "," : "") + std::to_string(a.codes[i]);
  return s;
}
// SDL's keys and modifier state onto the table, and the window's own keys.
TEST(KeyMap, KeysBecomeTheGamesCodes) {
  // Some keys change owner with their modifiers: Tab alone shows the card, but with Shift it is
  // the game's 0,15; F11 alone is full screen, but with Ctrl it turns the sound down.
  struct Case {
    const char* name;
    // The key as the layout names it. Letters go by this: m with Alt gives 0,50 even where it lies
    // in the place of the US semicolon.
    SDL_Keycode sym;
    // The key's place, whatever the layout prints there. Digits and punctuation with Ctrl or Alt
    // go by it: plus in the place of 1 gives 0,120 with Alt, and å in the place of [ gives 27 with
    // Ctrl.
    SDL_Scancode scancode;
    // SDL's modifier bits, with left and right apart and NumLock among them. The side matters for
    // Alt: minus with the left one gives 0,130, but with the right one, AltGr, it is left to its
    // text. NumLock turns keypad 8 from 0,72 into 56, and Shift undoes NumLock, as keypad 7 shows
    // with 0,71.
    Uint16 mod;
    // Written the way Describe writes it; the comparison below is by content, as its other side is
    // a std::string.
    const char* expected;
  } cases[] = {
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, "13"},
      {"Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RCTRL, "10"},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, "13"},
      {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, "32"},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, "27"},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, "8"},
      {"Ctrl+Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, "127"},
      {"Tab shows the card", SDLK_TAB, SDL_SCANCODE_TAB, 0, "card"},
      {"Ctrl+Tab gave nothing", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LCTRL, "ignored"},
      {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, "0,15"},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NUM, "0,72"},
      {"Right with Shift", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LSHIFT, "0,77"},
      {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, "0,115"},
      {"Ctrl+PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_RCTRL, "0,132"},
      {"Ctrl+Up gave nothing", SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, "ignored"},
      {"Alt+Left gave nothing", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT, "ignored"},
      {"keypad 8, NumLock on", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, "56"},
      {"keypad 8, NumLock off", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, "0,72"},
      {"keypad point, NumLock on", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, "46"},
      {"keypad 5, NumLock off", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, "ignored"},
      {"keypad 7, Shift and NumLock on", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM | KMOD_LSHIFT, "0,71"},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, "0,59"},
      {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_RSHIFT, "0,84"},
      {"Ctrl+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LCTRL, "0,103"},
      {"Alt+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT, "0,113"},
      {"F11", SDLK_F11, SDL_SCANCODE_F11, 0, "fullscreen"},
      {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, "fullscreen"},
      {"Alt+keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT, "fullscreen"},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, "screenshot"},
      {"Ctrl+C is only a key", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, "3"},
      {"Alt+X", SDLK_x, SDL_SCANCODE_X, KMOD_LALT, "0,45"},
      {"Alt+1 by position", SDLK_PLUS, SDL_SCANCODE_1, KMOD_LALT, "0,120"},
      {"Ctrl+Break", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL, "break"},
      {"Ctrl+Scroll Lock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, KMOD_LCTRL, "break"},
      {"Scroll Lock alone", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 0, "ignored"},
      // Punctuation with Ctrl and Alt, by position; never the typed character.
      {"Ctrl+-", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL, "31"},
      {"Alt+-", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LALT, "0,130"},
      {"Alt+=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT, "0,131"},
      {"Ctrl+[ is Esc", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, "27"},
      {"Ctrl+\\", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, KMOD_RCTRL, "28"},
      {"Alt+/", SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LALT, "0,53"},
      {"Ctrl+; gave nothing", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_LCTRL, "ignored"},
      {"Ctrl+å, where the US [ is", 0xE5, SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, "27"},
      {"Alt on a letter where the US ; is", SDLK_m, SDL_SCANCODE_SEMICOLON, KMOD_LALT, "0,50"},
      {"Ctrl+keypad * gave nothing", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_LCTRL | KMOD_NUM, "ignored"},
      {"Ctrl on a key of no table", SDLK_F13, SDL_SCANCODE_F13, KMOD_LCTRL, "ignored"},
      {"punctuation alone speaks through its text", SDLK_MINUS, SDL_SCANCODE_MINUS, 0, "text"},
      {"keypad * too", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM, "text"},
      {"AltGr on punctuation too", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_RALT, "text"},
      // The sound, on keys the game never read.
      {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0, "mute"},
      {"the mute key", SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0, "mute"},
      {"Ctrl+F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_RCTRL, "quieter"},
      {"the volume-down key", SDLK_VOLUMEDOWN, SDL_SCANCODE_VOLUMEDOWN, 0, "quieter"},
      {"Ctrl+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LCTRL, "louder"},
      {"the volume-up key", SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0, "louder"},
      {"a letter speaks through its text", SDLK_a, SDL_SCANCODE_A, 0, "text"},
      {"Shift+h too", SDLK_h, SDL_SCANCODE_H, KMOD_LSHIFT, "text"},
      {"a digit too", SDLK_7, SDL_SCANCODE_7, 0, "text"},
      {"AltGr+2 too", SDLK_2, SDL_SCANCODE_2, KMOD_RALT | KMOD_MODE, "text"},
      {"AltGr as Ctrl+Alt too", SDLK_7, SDL_SCANCODE_7, KMOD_LCTRL | KMOD_RALT, "text"},
      {"a key of no table", SDLK_F13, SDL_SCANCODE_F13, 0, "text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(TranslateKeyDown(c.sym, c.scancode, c.mod)), c.expected);
  }
}
}  // namespace
