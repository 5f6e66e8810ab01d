// Modern keys as the game's DOS codes.
#include "backends/sdl/key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::sdl::KeyAction;
using platform::sdl::TranslateKeyDown;
using platform::sdl::TypedTextCodes;

std::string Describe(const KeyAction& a) {
  switch (a.kind) {
    case KeyAction::kNone: return "text";
    case KeyAction::kIgnore: return "ignored";
    case KeyAction::kToggleFullscreen: return "fullscreen";
    case KeyAction::kScreenshot: return "screenshot";
    case KeyAction::kMute: return "mute";
    case KeyAction::kQuieter: return "quieter";
    case KeyAction::kLouder: return "louder";
    case KeyAction::kCodes: break;
  }
  std::string s;
  for (int i = 0; i < a.count; ++i) s += (i ? "," : "") + std::to_string(a.codes[i]);
  return s;
}

TEST(KeyMap, KeysBecomeTheGamesCodes) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    const char* expected;
  } cases[] = {
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, "13"},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, "13"},
      {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, "32"},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, "27"},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, "8"},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, "9"},
      {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, "0,71"},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, 0, "0,72"},
      {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, "0,73"},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, "0,75"},
      {"Right with Shift", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LSHIFT, "0,77"},
      {"End", SDLK_END, SDL_SCANCODE_END, 0, "0,79"},
      {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, "0,80"},
      {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, "0,81"},
      {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, "0,82"},
      {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, "0,83"},
      // The keypad is the cursor pad whether NumLock is on or off.
      {"keypad 7, NumLock on", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, "0,71"},
      {"keypad 8, NumLock off", SDLK_UP, SDL_SCANCODE_KP_8, 0, "0,72"},
      {"keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, "0,73"},
      {"keypad 4", SDLK_KP_4, SDL_SCANCODE_KP_4, 0, "0,75"},
      {"keypad 6", SDLK_KP_6, SDL_SCANCODE_KP_6, 0, "0,77"},
      {"keypad 1", SDLK_KP_1, SDL_SCANCODE_KP_1, 0, "0,79"},
      {"keypad 2", SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NUM, "0,80"},
      {"keypad 3", SDLK_KP_3, SDL_SCANCODE_KP_3, 0, "0,81"},
      {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 0, "0,82"},
      {"keypad point", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, "0,83"},
      {"keypad 5 has no cursor meaning", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, "ignored"},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, "0,59"},
      {"F10", SDLK_F10, SDL_SCANCODE_F10, 0, "0,68"},
      {"F11", SDLK_F11, SDL_SCANCODE_F11, 0, "fullscreen"},
      {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, "fullscreen"},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, "screenshot"},
      {"Ctrl+C is only a key", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, "3"},
      {"Ctrl+Break reaches no one", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL, "ignored"},
      // The sound, on keys the game never read.
      {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0, "mute"},
      {"the mute key", SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0, "mute"},
      {"Ctrl+F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_RCTRL, "quieter"},
      {"the volume-down key", SDLK_VOLUMEDOWN, SDL_SCANCODE_VOLUMEDOWN, 0, "quieter"},
      {"Ctrl+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LCTRL, "louder"},
      {"the volume-up key", SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0, "louder"},
      {"a letter speaks through its text", SDLK_a, SDL_SCANCODE_A, 0, "text"},
      {"Shift+h too", SDLK_h, SDL_SCANCODE_H, KMOD_LSHIFT, "text"},
      {"AltGr+2 too", SDLK_2, SDL_SCANCODE_2, KMOD_RALT | KMOD_MODE, "text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(TranslateKeyDown(c.sym, c.scancode, c.mod)), c.expected);
  }
}

TEST(KeyMap, TypedTextBecomesCodePage437) {
  struct Case {
    const char* name;
    std::string utf8;
    std::vector<std::uint8_t> codes;
  } cases[] = {
      {"a capital H is 72, the Up key's scan code", "H", {72}},
      {"Swedish letters", "\xC3\xA5\xC3\xA4\xC3\xB6\xC3\x85\xC3\x84\xC3\x96\xC3\xA9", {134, 132, 148, 143, 142, 153, 130}},
      {"several at once", "Bo 7!", {66, 111, 32, 55, 33}},
      {"no code page 437 code: dropped", "\xE2\x82\xAC", {}},
      {"broken UTF-8 is skipped", "\xFF" "a\xC3", {97}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TypedTextCodes(c.utf8), c.codes);
  }
}

}  // namespace
