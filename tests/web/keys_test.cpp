// The browser's keys as the game's codes: the same as the window's for the
// same key (the BIOS table), with the browser's combinations left to it.
#include "backends/web/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using web::DomKey;
using web::KeyPress;
using web::TranslateDomKey;
using Codes = std::vector<std::uint8_t>;

// Runs a table of browser key events through TranslateDomKey and compares the three parts of the
// answer: whether the key goes to the game or stays with the browser, the codes it gives, and
// whether it is a break. A row holds the event and the expected answer side by side, so a new
// combination is tested by adding a row. The rows do not depend on one another, and a failure in
// one does not stop those after it.
struct Case {
  const char* what;
  // Filled by position: the key's value, its place on the keyboard, then the flags for Ctrl, Alt,
  // Shift and Meta. Alt+A is therefore written false, true: Ctrl up, Alt down.
  DomKey key;
  // kGame does not promise any codes: keypad 5 with NumLock off is the game's and gives none,
  // which the table keeps apart from kBrowser with none.
  KeyPress::Use use;
  // One byte for a character, or 0 and a second byte for a key that has none, as Up gives 0, 72.
  // Letters beyond ASCII are bytes of code page 437: å is 0x86.
  Codes codes;
  // Left out of the rows where no break is expected; the two Ctrl+Break rows set it and expect no
  // codes beside it.
  bool breaks = false;
};

// With Ctrl and Alt both down the character decides: "@" on KeyQ was typed with AltGr and gives
// '@', while "2" on Digit2 is the key's own digit and gives 0, 121.
TEST(BrowserKeys, GiveTheBiosCodesOfTheKey) {
  const Case cases[] = {
      {"Enter", {"Enter", "Enter"}, KeyPress::kGame, {13}},
      {"keypad Enter", {"Enter", "NumpadEnter"}, KeyPress::kGame, {13}},
      {"Esc", {"Escape", "Escape"}, KeyPress::kGame, {27}},
      {"Space", {" ", "Space"}, KeyPress::kGame, {32}},
      {"Backspace", {"Backspace", "Backspace"}, KeyPress::kGame, {8}},
      {"Up", {"ArrowUp", "ArrowUp"}, KeyPress::kGame, {0, 72}},
      {"Shift+Left", {"ArrowLeft", "ArrowLeft", false, false, true}, KeyPress::kGame, {0, 75}},
      {"PgDn", {"PageDown", "PageDown"}, KeyPress::kGame, {0, 81}},
      {"F1", {"F1", "F1"}, KeyPress::kGame, {0, 59}},
      {"Shift+F10", {"F10", "F10", false, false, true}, KeyPress::kGame, {0, 93}},
      {"h", {"h", "KeyH"}, KeyPress::kGame, {'h'}},
      {"H", {"H", "KeyH", false, false, true}, KeyPress::kGame, {72}},
      {"a letter on another layout", {"z", "KeyY"}, KeyPress::kGame, {'z'}},
      {"digit row", {"7", "Digit7"}, KeyPress::kGame, {'7'}},
      {"Shift+digit", {"!", "Digit1", false, false, true}, KeyPress::kGame, {'!'}},
      {"å", {"å", "BracketLeft"}, KeyPress::kGame, {0x86}},
      {"Ö", {"Ö", "Semicolon", false, false, true}, KeyPress::kGame, {0x99}},
      {"AltGr+Q types @", {"@", "KeyQ", true, true}, KeyPress::kGame, {'@'}},
      {"AltGr+7 types {", {"{", "Digit7", true, true}, KeyPress::kGame, {'{'}},
      {"a character without a code", {"€", "KeyE", true, true}, KeyPress::kGame, {}},
      // The keypad: the cursor pad with NumLock off, digits with it on, as
      // the browser reports them (Shift turns NumLock round).
      {"keypad 8, NumLock off", {"ArrowUp", "Numpad8"}, KeyPress::kGame, {0, 72}},
      {"keypad 9, NumLock off", {"PageUp", "Numpad9"}, KeyPress::kGame, {0, 73}},
      {"keypad 8, NumLock on", {"8", "Numpad8"}, KeyPress::kGame, {'8'}},
      {"keypad point, NumLock on", {",", "NumpadDecimal"}, KeyPress::kGame, {'.'}},
      {"Shift+keypad 8, NumLock on", {"ArrowUp", "Numpad8", false, false, true}, KeyPress::kGame, {0, 72}},
      {"keypad 5, NumLock off", {"Clear", "Numpad5"}, KeyPress::kGame, {}},
      {"keypad 5, NumLock on", {"5", "Numpad5"}, KeyPress::kGame, {'5'}},
      // Ctrl and Alt as the BIOS gave them, punctuation by its place.
      {"Ctrl+R", {"r", "KeyR", true}, KeyPress::kGame, {18}},
      {"Ctrl+Left", {"ArrowLeft", "ArrowLeft", true}, KeyPress::kGame, {0, 115}},
      {"Alt+A", {"a", "KeyA", false, true}, KeyPress::kGame, {0, 30}},
      {"Ctrl+Alt+2 on a layout without AltGr", {"2", "Digit2", true, true}, KeyPress::kGame, {0, 121}},
      {"Ctrl+[", {"[", "BracketLeft", true}, KeyPress::kGame, {27}},
      {"Ctrl+Shift+-", {"_", "Minus", true, false, true}, KeyPress::kGame, {31}},
      {"Alt+=", {"=", "Equal", false, true}, KeyPress::kGame, {0, 131}},
      {"Ctrl+å, where the US [ is", {"å", "BracketLeft", true}, KeyPress::kGame, {27}},
      {"AltGr+- types \\", {"\\", "Minus", true, true}, KeyPress::kGame, {'\\'}},
      {"Ctrl+Break", {"Pause", "Pause", true}, KeyPress::kGame, {}, true},
      {"Ctrl+Break named Cancel", {"Cancel", "Pause", true}, KeyPress::kGame, {}, true},
      {"a dead key types nothing yet", {"Dead", "BracketRight"}, KeyPress::kBrowser, {}},
      {"nor with AltGr", {"Dead", "BracketRight", true, true}, KeyPress::kBrowser, {}},
      // The browser's own: what gave a DOS program nothing with Ctrl or Alt.
      {"Alt+Left", {"ArrowLeft", "ArrowLeft", false, true}, KeyPress::kBrowser, {}},
      {"Ctrl+=", {"=", "Equal", true}, KeyPress::kBrowser, {}},
      {"Ctrl+Tab", {"Tab", "Tab", true}, KeyPress::kBrowser, {}},
      {"Ctrl on a key of no table", {"<", "IntlBackslash", true}, KeyPress::kBrowser, {}},
      {"Pause alone", {"Pause", "Pause"}, KeyPress::kBrowser, {}},
      {"Meta+a", {"a", "KeyA", false, false, false, true}, KeyPress::kBrowser, {}},
      {"Tab", {"Tab", "Tab"}, KeyPress::kBrowser, {}},
      {"F11", {"F11", "F11"}, KeyPress::kBrowser, {}},
      {"F12", {"F12", "F12"}, KeyPress::kBrowser, {}},
      {"Shift alone", {"Shift", "ShiftLeft", false, false, true}, KeyPress::kBrowser, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KeyPress k = TranslateDomKey(c.key);
    EXPECT_EQ(k.use, c.use);
    // The length counts too: 0, 72 is Up, while 72 alone is the letter H.
    EXPECT_EQ(k.codes, c.codes);
    EXPECT_EQ(k.breaks, c.breaks);
  }
}

}  // namespace
