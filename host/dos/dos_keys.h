// The PC keyboard as its BIOS gave keys to DOS programs: the code, or 0 and a
// scan code, that each key gave with Shift, Ctrl, Alt and NumLock. Any host
// names the key and what is held; the table answers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace host {

// The keys the table knows, on the US layout the BIOS had. Letters, digits
// and punctuation give typed text unless Ctrl or Alt is held; the keypad
// digits and point are the ones that follow NumLock.
enum class PcKey : std::uint8_t {
  kEsc, kEnter, kBackspace, kTab, kSpace,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
  kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  kDigit0, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kDigit9,
  // The punctuation keys, by what the US layout types on them: - = [ ] \ ; ' ` , . /
  kMinus, kEquals, kLeftBracket, kRightBracket, kBackslash, kSemicolon, kQuote, kBackquote,
  kComma, kPeriod, kSlash,
  // Pause, which is Break with Ctrl (as Scroll Lock is on keyboards without it).
  kBreak,
  kPad0, kPad1, kPad2, kPad3, kPad4, kPad5, kPad6, kPad7, kPad8, kPad9, kPadPoint, kPadEnter,
  kPadStar, kPadMinus, kPadPlus, kPadSlash,
};

inline constexpr int kPcKeys = static_cast<int>(PcKey::kPadSlash) + 1;

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;  // the left Alt; AltGr types text
  bool numLock = false;
};

// What one key press gave: one keystroke of the BIOS buffer (a code, or 0
// and a scan code), nothing at all, the key's typed character, or Break.
struct Keystroke {
  enum Kind : std::uint8_t {
    kNothing,
    kCodes,
    kText,
    // Ctrl+Break: the BIOS empties the type-ahead buffer and stores one
    // keystroke of 0000h, which a program reads as 0 and then 0 (Codes()).
    kBreak,
  };
  Kind kind = kNothing;
  std::uint8_t count = 0;
  std::uint8_t codes[2] = {0, 0};

  std::span<const std::uint8_t> Codes() const { return {codes, count}; }
};

// Alt wins over Ctrl and Ctrl over Shift, as in the BIOS.
Keystroke BiosKeystroke(PcKey key, Modifiers held);

// The character the US layout types on a key that gives typed text ('a',
// 'A' with Shift, '!' for Shift+1, '*' on the keypad); nothing for the
// others. Key scripts type with it, a window or a page with the player's
// own layout.
std::optional<char> UsLayoutCharacter(PcKey key, bool shift);

}  // namespace host
