// Modern keys as the game's DOS codes: the BIOS key table, SDL's keys onto
// it, typed text, and the type-ahead buffer.
#include "backends/sdl/key_map.h"
#include "host/dos_keys.h"
#include "host/type_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::host::BiosKeystroke;
using platform::host::Keystroke;
using platform::host::PcKey;
using platform::host::TypeAhead;
using platform::sdl::KeyAction;
using platform::sdl::TranslateKeyDown;
using platform::sdl::TypedTextCodes;

// Turns an action into text so that the expectation tables can stay plain strings. Kinds without
// codes become one word, and kCodes becomes its numbers joined by commas, so the codes 0 and 72
// read "0,72". The word "text" stands for kNone: the key press itself gives no codes, as with a
// letter whose character arrives as typed text.
std::string Describe(const KeyAction& a) {
  switch (a.kind) {
    case KeyAction::kNone: return "text";
    case KeyAction::kIgnore: return "ignored";
    case KeyAction::kToggleFullscreen: return "fullscreen";
    case KeyAction::kScreenshot: return "screenshot";
    case KeyAction::kMute: return "mute";
    case KeyAction::kQuieter: return "quieter";
    case KeyAction::kLouder: return "louder";
    // The one kind that leaves the switch, because its answer has to be built from the codes
    // below.
    case KeyAction::kCodes: break;
  }
  std::string s;
  // The comma goes before every code but the first. to_string writes the numeric value, so Enter
  // shows as "13" and not as a control character.
  for (int i = 0; i < a.count; ++i) s += (i ? "," : "") + std::to_string(a.codes[i]);
  return s;
}

// The same notation for the BIOS table's result, with one difference to keep in mind when copying
// rows: a key that gives nothing is "-" here but "ignored" for a KeyAction.
std::string Describe(const Keystroke& k) {
  switch (k.kind) {
    case Keystroke::kNothing: return "-";
    case Keystroke::kText: return "text";
    case Keystroke::kCodes: break;
  }
  // A kCodes result with a count of 0 would come out as an empty string, which matches neither "-"
  // nor "text" and so fails the comparison.
  std::string s;
  for (int i = 0; i < k.count; ++i) s += (i ? "," : "") + std::to_string(k.codes[i]);
  return s;
}

// The table of docs/desktop.md, row by row: each key alone, with Shift, with
// Ctrl and with Alt ("-": the key gave nothing; "text": its typed character).
TEST(BiosKeyTable, EveryKeyWithEachModifier) {
  // One key with its four expected answers in the notation of Describe. "0,n" is a two-code
  // keystroke, a 0 followed by a scan code.
  struct Row {
    const char* name;
    PcKey key;
    const char* plain;
    const char* shift;
    const char* ctrl;
    const char* alt;
  };
  // The numbers follow patterns that help when adding a row. A function key's second code rises by
  // 25 with Shift, 35 with Ctrl and 45 with Alt: F1 goes from 59 to 84, 94 and 104. Ctrl with a
  // letter gives its place in the alphabet, so Ctrl+M is 13, the same code as Enter, and Ctrl+H is
  // 8, the same as Backspace.
  const Row rows[] = {
      {"Esc", PcKey::kEsc, "27", "27", "27", "-"},
      {"Enter", PcKey::kEnter, "13", "13", "10", "-"},
      {"keypad Enter", PcKey::kPadEnter, "13", "13", "10", "-"},
      {"Backspace", PcKey::kBackspace, "8", "8", "127", "-"},
      {"Tab", PcKey::kTab, "9", "0,15", "-", "-"},
      {"Space", PcKey::kSpace, "32", "32", "32", "32"},
      {"Up", PcKey::kUp, "0,72", "0,72", "-", "-"},
      {"Down", PcKey::kDown, "0,80", "0,80", "-", "-"},
      {"Left", PcKey::kLeft, "0,75", "0,75", "0,115", "-"},
      {"Right", PcKey::kRight, "0,77", "0,77", "0,116", "-"},
      {"Home", PcKey::kHome, "0,71", "0,71", "0,119", "-"},
      {"End", PcKey::kEnd, "0,79", "0,79", "0,117", "-"},
      {"PgUp", PcKey::kPgUp, "0,73", "0,73", "0,132", "-"},
      {"PgDn", PcKey::kPgDn, "0,81", "0,81", "0,118", "-"},
      {"Ins", PcKey::kIns, "0,82", "0,82", "-", "-"},
      {"Del", PcKey::kDel, "0,83", "0,83", "-", "-"},
      {"F1", PcKey::kF1, "0,59", "0,84", "0,94", "0,104"},
      {"F2", PcKey::kF2, "0,60", "0,85", "0,95", "0,105"},
      {"F9", PcKey::kF9, "0,67", "0,92", "0,102", "0,112"},
      {"F10", PcKey::kF10, "0,68", "0,93", "0,103", "0,113"},
      {"A", PcKey::kA, "text", "text", "1", "0,30"},
      {"C", PcKey::kC, "text", "text", "3", "0,46"},
      {"H", PcKey::kH, "text", "text", "8", "0,35"},
      {"M", PcKey::kM, "text", "text", "13", "0,50"},
      {"Q", PcKey::kQ, "text", "text", "17", "0,16"},
      {"Z", PcKey::kZ, "text", "text", "26", "0,44"},
      {"1", PcKey::kDigit1, "text", "text", "-", "0,120"},
      {"2", PcKey::kDigit2, "text", "text", "0,3", "0,121"},
      {"6", PcKey::kDigit6, "text", "text", "30", "0,125"},
      {"9", PcKey::kDigit9, "text", "text", "-", "0,128"},
      {"0", PcKey::kDigit0, "text", "text", "-", "0,129"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Empty braces mean no modifier held. The designated initialisers below switch on just the
    // ones they name, and C++ requires them in the order the fields are declared.
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {})), r.plain);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.shift = true})), r.shift);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.ctrl = true})), r.ctrl);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.alt = true})), r.alt);
    // Alt wins over Ctrl, and Ctrl over Shift.
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.ctrl = true, .alt = true})), r.alt);
    // The stronger modifier wins even when it has no code: Tab with Shift and Ctrl must give "-",
    // not fall back to Shift's "0,15".
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.shift = true, .ctrl = true})), r.ctrl);
  }
  // Every letter: its control code with Ctrl, a scan code of the letter rows with Alt.
  for (int i = 0; i < 26; ++i) {
    // Relies on the letters being consecutive in PcKey, from kA to kZ. Adding 0 gives kA and code
    // 1, adding 25 gives kZ and code 26.
    const auto key = static_cast<PcKey>(static_cast<int>(PcKey::kA) + i);
    EXPECT_EQ(Describe(BiosKeystroke(key, {.ctrl = true})), std::to_string(i + 1));
    const Keystroke alt = BiosKeystroke(key, {.alt = true});
    // ASSERT rather than EXPECT, since the next line reads the second code and must not run when
    // there are not two.
    ASSERT_EQ(alt.count, 2);
    const int scan = alt.codes[1];
    // The three ranges hold 10, 9 and 7 codes, 26 together, one for each letter. This checks only
    // that a code lies in one of them; exact values are pinned for the letters listed in the table
    // above.
    EXPECT_TRUE((scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50)) << scan;
  }
}

// The keypad follows NumLock: digits and a point with it on, the cursor pad
// with it off (keypad 5 then gives nothing); Shift turns it round, Ctrl
// always gives the cursor keys' Ctrl codes, Alt nothing.
TEST(BiosKeyTable, KeypadFollowsNumLock) {
  // There is no Alt column because the expected answer is "-" for every keypad key, and no Shift
  // column because Shift swaps the two NumLock columns.
  struct Row {
    PcKey key;
    const char* numLockOn;
    const char* numLockOff;
    const char* ctrl;
  };
  // With NumLock on, a digit key gives its ASCII code, 48 plus the digit, and the point gives 46.
  // With it off, the codes are those of the matching cursor keys in the first table: keypad 7 is
  // Home, "0,71", and with Ctrl "0,119".
  const Row rows[] = {
      {PcKey::kPad0, "48", "0,82", "-"},       {PcKey::kPad1, "49", "0,79", "0,117"},
      {PcKey::kPad2, "50", "0,80", "-"},       {PcKey::kPad3, "51", "0,81", "0,118"},
      {PcKey::kPad4, "52", "0,75", "0,115"},   {PcKey::kPad5, "53", "-", "-"},
      {PcKey::kPad6, "54", "0,77", "0,116"},   {PcKey::kPad7, "55", "0,71", "0,119"},
      {PcKey::kPad8, "56", "0,72", "-"},       {PcKey::kPad9, "57", "0,73", "0,132"},
      {PcKey::kPadPoint, "46", "0,83", "-"},
  };
  for (const auto& r : rows) {
    // The rows have no name, so a failure is identified by the key's enum value.
    SCOPED_TRACE(static_cast<int>(r.key));
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.numLock = true})), r.numLockOn);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {})), r.numLockOff);
    // Keypad 8 as an example: NumLock gives "56", NumLock with Shift gives "0,72", and Shift alone
    // gives "56" again.
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.shift = true, .numLock = true})), r.numLockOff);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.shift = true})), r.numLockOn);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.ctrl = true})), r.ctrl);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.ctrl = true, .numLock = true})), r.ctrl);
    // NumLock is on here, so a digit would appear if Alt did not take precedence.
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.alt = true, .numLock = true})), "-");
  }
}

// SDL's keys and modifier state onto the table, and the window's own keys.
TEST(KeyMap, KeysBecomeTheGamesCodes) {
  // The fields mirror the arguments of TranslateKeyDown. Where the window claims a key, its action
  // replaces the BIOS answer: Alt+Enter is "-" in the BIOS table but "fullscreen" here.
  struct Case {
    const char* name;
    SDL_Keycode sym;
    // SDL's scancode names the physical position and its keycode the symbol of the current layout.
    // They part in the "Alt+1 by position" row, where the keycode is a plus sign and the position
    // still yields the digit 1's "0,120".
    SDL_Scancode scancode;
    // Left and right modifier bits are mixed across the rows so that both sides are exercised.
    // Right Alt needs care: with KMOD_MODE or left Ctrl it is AltGr and leaves the key to typed
    // text, while alone with keypad Enter it still counts as Alt.
    Uint16 mod;
    const char* expected;
  } cases[] = {
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, "13"},
      {"Ctrl+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RCTRL, "10"},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, "13"},
      {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, "32"},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, "27"},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, "8"},
      {"Ctrl+Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, "127"},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, "9"},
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

// 15 keystrokes, a cursor key's 0 and scan code being one; the sixteenth is
// lost whole. Reading a cursor key's 0 frees its place at once.
TEST(TypeAhead, HoldsFifteenKeystrokes) {
  TypeAhead buffer;
  // Two bytes but one keystroke, so the fifteen pushes below store 30 bytes. The limit counts
  // keystrokes, not bytes.
  const std::uint8_t up[] = {0, 72};
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(buffer.Push(up)) << i;
  const std::uint8_t enter[] = {13};
  EXPECT_FALSE(buffer.Push(enter));
  // Takes just the 0 of the first Up. The count drops to 14 although its 72 is still waiting,
  // which is why the next Enter fits and the one after it does not.
  EXPECT_EQ(buffer.Pop(), 0);
  EXPECT_EQ(buffer.Keystrokes(), 14u);
  EXPECT_TRUE(buffer.Push(enter));
  EXPECT_FALSE(buffer.Push(enter));
  // The second half of that Up still comes out first, ahead of everything pushed later.
  EXPECT_EQ(buffer.Pop(), 72);
  std::vector<std::uint8_t> rest;
  while (!buffer.Empty()) rest.push_back(buffer.Pop());
  std::vector<std::uint8_t> expected;
  // Fifteen Ups went in and one has been read in full, leaving 14 pairs, then the single Enter
  // that was accepted. The refused Enters must leave no trace.
  for (int i = 0; i < 14; ++i) expected.insert(expected.end(), {0, 72});
  expected.push_back(13);
  EXPECT_EQ(rest, expected);
  // An empty push also returns false, so a false result does not by itself mean that the buffer is
  // full.
  EXPECT_FALSE(buffer.Push({}));
  EXPECT_TRUE(buffer.Empty());
}

// Several keystrokes pushed at once (the pointer's cursor keys) go in all
// together or not at all.
TEST(TypeAhead, KeystrokesInARowFitWholeOrNotAtAll) {
  TypeAhead buffer;
  // Five bytes that make three keystrokes, so five pushes reach the limit of 15 exactly.
  const std::uint8_t upUpEnter[] = {0, 72, 0, 72, 13};
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(buffer.Push(upUpEnter)) << i;
  EXPECT_EQ(buffer.Keystrokes(), 15u);
  buffer.Pop();
  buffer.Pop();
  buffer.Pop();
  buffer.Pop();  // Up, Up: two places free
  EXPECT_EQ(buffer.Keystrokes(), 13u);
  // Three keystrokes do not fit in two places. Had the first two been kept, the push of two Ups
  // below would be refused as well, and the count could not go from 13 to 15.
  EXPECT_FALSE(buffer.Push(upUpEnter));
  const std::uint8_t upUp[] = {0, 72, 0, 72};
  EXPECT_TRUE(buffer.Push(upUp));
  EXPECT_EQ(buffer.Keystrokes(), 15u);
}

// Typed characters become single codes with no leading 0, which is what keeps a capital H, 72,
// apart from the Up key's 0 and 72.
TEST(KeyMap, TypedTextBecomesCodePage437) {
  struct Case {
    const char* name;
    // Raw UTF-8 bytes. In the broken sample the literal is split after \xFF because the letter a
    // is a hexadecimal digit and would otherwise be read as part of the escape. The lone \xC3 at
    // the end starts a two-byte character that never finishes, so only 97 remains.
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
    // Compares whole vectors, so order and count matter too: a dropped character must leave no
    // placeholder, and the euro sign gives an empty list.
    EXPECT_EQ(TypedTextCodes(c.utf8), c.codes);
  }
}

}  // namespace
