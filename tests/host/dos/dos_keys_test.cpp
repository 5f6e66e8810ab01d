// Keys as the game's DOS codes, whatever the host: the BIOS key table,
// typed text in code page 437, and the type-ahead buffer.
#include "host/dos/dos_keys.h"
#include "host/dos/type_ahead.h"
#include "host/dos/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::BiosKeystroke;
using host::Keystroke;
using host::PcKey;
using host::TypeAhead;
using host::TypedTextCodes;

std::string Describe(const Keystroke& k) {
  switch (k.kind) {
    case Keystroke::kNothing: return "-";
    case Keystroke::kText: return "text";
    case Keystroke::kBreak: return "break";
    case Keystroke::kCodes: break;
  }
  std::string s;
  for (int i = 0; i < k.count; ++i) s += (i ? "," : "") + std::to_string(k.codes[i]);
  return s;
}
// The table of docs/window.md, row by row: each key alone, with Shift, with
// Ctrl and with Alt ("-": the key gave nothing; "text": its typed character).
TEST(BiosKeyTable, EveryKeyWithEachModifier) {
  struct Row {
    const char* name;
    PcKey key;
    const char* plain;
    const char* shift;
    const char* ctrl;
    const char* alt;
  };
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
      // Punctuation: Ctrl gave the control code of the key's character (of
      // _ for -); Alt gave 0 and the key's scan code, but 130 and 131 for
      // the digit row's - and =.
      {"-", PcKey::kMinus, "text", "text", "31", "0,130"},
      {"=", PcKey::kEquals, "text", "text", "-", "0,131"},
      {"[", PcKey::kLeftBracket, "text", "text", "27", "0,26"},
      {"]", PcKey::kRightBracket, "text", "text", "29", "0,27"},
      {"\\", PcKey::kBackslash, "text", "text", "28", "0,43"},
      {";", PcKey::kSemicolon, "text", "text", "-", "0,39"},
      {"'", PcKey::kQuote, "text", "text", "-", "0,40"},
      {"`", PcKey::kBackquote, "text", "text", "-", "0,41"},
      {",", PcKey::kComma, "text", "text", "-", "0,51"},
      {".", PcKey::kPeriod, "text", "text", "-", "0,52"},
      {"/", PcKey::kSlash, "text", "text", "-", "0,53"},
      {"Pause", PcKey::kBreak, "-", "-", "break", "-"},
      {"keypad *", PcKey::kPadStar, "text", "text", "-", "-"},
      {"keypad -", PcKey::kPadMinus, "text", "text", "-", "-"},
      {"keypad +", PcKey::kPadPlus, "text", "text", "-", "-"},
      {"keypad /", PcKey::kPadSlash, "text", "text", "-", "-"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {})), r.plain);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.shift = true})), r.shift);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.ctrl = true})), r.ctrl);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.alt = true})), r.alt);
    // Alt wins over Ctrl, and Ctrl over Shift.
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.ctrl = true, .alt = true})), r.alt);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.shift = true, .ctrl = true})), r.ctrl);
  }
  // Every letter: its control code with Ctrl, a scan code of the letter rows with Alt.
  for (int i = 0; i < 26; ++i) {
    const auto key = static_cast<PcKey>(static_cast<int>(PcKey::kA) + i);
    EXPECT_EQ(Describe(BiosKeystroke(key, {.ctrl = true})), std::to_string(i + 1));
    const Keystroke alt = BiosKeystroke(key, {.alt = true});
    ASSERT_EQ(alt.count, 2);
    const int scan = alt.codes[1];
    EXPECT_TRUE((scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50)) << scan;
  }
  // Break is read as 0 and then 0.
  const Keystroke brk = BiosKeystroke(PcKey::kBreak, {.ctrl = true});
  EXPECT_EQ(std::vector<std::uint8_t>(brk.Codes().begin(), brk.Codes().end()), (std::vector<std::uint8_t>{0, 0}));
}

// The keypad follows NumLock: digits and a point with it on, the cursor pad
// with it off (keypad 5 then gives nothing); Shift turns it round, Ctrl
// always gives the cursor keys' Ctrl codes, Alt nothing.
TEST(BiosKeyTable, KeypadFollowsNumLock) {
  struct Row {
    PcKey key;
    const char* numLockOn;
    const char* numLockOff;
    const char* ctrl;
  };
  const Row rows[] = {
      {PcKey::kPad0, "48", "0,82", "-"},       {PcKey::kPad1, "49", "0,79", "0,117"},
      {PcKey::kPad2, "50", "0,80", "-"},       {PcKey::kPad3, "51", "0,81", "0,118"},
      {PcKey::kPad4, "52", "0,75", "0,115"},   {PcKey::kPad5, "53", "-", "-"},
      {PcKey::kPad6, "54", "0,77", "0,116"},   {PcKey::kPad7, "55", "0,71", "0,119"},
      {PcKey::kPad8, "56", "0,72", "-"},       {PcKey::kPad9, "57", "0,73", "0,132"},
      {PcKey::kPadPoint, "46", "0,83", "-"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.key));
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.numLock = true})), r.numLockOn);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {})), r.numLockOff);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.shift = true, .numLock = true})), r.numLockOff);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.shift = true})), r.numLockOn);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.ctrl = true})), r.ctrl);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.ctrl = true, .numLock = true})), r.ctrl);
    EXPECT_EQ(Describe(BiosKeystroke(r.key, {.alt = true, .numLock = true})), "-");
  }
}
// 15 keystrokes, a cursor key's 0 and scan code being one; the sixteenth is
// lost whole. Reading a cursor key's 0 frees its place at once.
TEST(TypeAhead, HoldsFifteenKeystrokes) {
  TypeAhead buffer;
  const std::uint8_t up[] = {0, 72};
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(buffer.Push(up)) << i;
  const std::uint8_t enter[] = {13};
  EXPECT_FALSE(buffer.Push(enter));
  EXPECT_EQ(buffer.Pop(), 0);
  EXPECT_EQ(buffer.Keystrokes(), 14u);
  EXPECT_TRUE(buffer.Push(enter));
  EXPECT_FALSE(buffer.Push(enter));
  EXPECT_EQ(buffer.Pop(), 72);
  std::vector<std::uint8_t> rest;
  while (!buffer.Empty()) rest.push_back(buffer.Pop());
  std::vector<std::uint8_t> expected;
  for (int i = 0; i < 14; ++i) expected.insert(expected.end(), {0, 72});
  expected.push_back(13);
  EXPECT_EQ(rest, expected);
  EXPECT_FALSE(buffer.Push({}));
  EXPECT_TRUE(buffer.Empty());
}

// Ctrl+Break throws away what was typed ahead and leaves one keystroke, 0
// and 0; a cursor key's scan code already taken apart by a read is still
// read first. A full buffer takes it too.
TEST(TypeAhead, BreakEmptiesTheBufferAndLeavesZeroZero) {
  TypeAhead buffer;
  const std::uint8_t up[] = {0, 72}, a[] = {'a'};
  buffer.Push(up);
  buffer.Push(a);
  EXPECT_EQ(buffer.Pop(), 0);
  buffer.Push(a);
  buffer.Break();
  EXPECT_EQ(buffer.Keystrokes(), 1u);
  std::vector<std::uint8_t> read;
  while (!buffer.Empty()) read.push_back(buffer.Pop());
  EXPECT_EQ(read, (std::vector<std::uint8_t>{72, 0, 0}));

  for (int i = 0; i < 15; ++i) buffer.Push(a);
  EXPECT_FALSE(buffer.Push(a));
  buffer.Break();
  EXPECT_EQ(buffer.Pop(), 0);
  EXPECT_EQ(buffer.Pop(), 0);
  EXPECT_TRUE(buffer.Empty());
}

// Several keystrokes pushed at once (the pointer's cursor keys) go in all
// together or not at all.
TEST(TypeAhead, KeystrokesInARowFitWholeOrNotAtAll) {
  TypeAhead buffer;
  const std::uint8_t upUpEnter[] = {0, 72, 0, 72, 13};
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(buffer.Push(upUpEnter)) << i;
  EXPECT_EQ(buffer.Keystrokes(), 15u);
  buffer.Pop();
  buffer.Pop();
  buffer.Pop();
  buffer.Pop();  // Up, Up: two places free
  EXPECT_EQ(buffer.Keystrokes(), 13u);
  EXPECT_FALSE(buffer.Push(upUpEnter));
  const std::uint8_t upUp[] = {0, 72, 0, 72};
  EXPECT_TRUE(buffer.Push(upUp));
  EXPECT_EQ(buffer.Keystrokes(), 15u);
}
TEST(TypedText, BecomesCodePage437) {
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
