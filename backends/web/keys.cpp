#include "backends/web/keys.h"

#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "host/dos/dos_keys.h"
#include "host/dos/utf8.h"

namespace web {
namespace {

using host::BiosKeystroke;
using host::Keystroke;
using host::Modifiers;
using host::PcKey;

PcKey Nth(PcKey first, int i) { return static_cast<PcKey>(static_cast<int>(first) + i); }

// One character, whatever its length in UTF-8 ("a", "å", "€"); named keys
// ("Shift", "Dead", "Unidentified") are longer.
bool OneCharacter(std::string_view s) {
  std::size_t i = 0;
  return host::NextUtf8(s, i) && i == s.size();
}

// The punctuation keys by their place.
struct PunctuationPlace {
  std::string_view code;
  PcKey key;
};
constexpr PunctuationPlace kPunctuation[] = {
    {"Minus", PcKey::kMinus},       {"Equal", PcKey::kEquals},         {"BracketLeft", PcKey::kLeftBracket},
    {"BracketRight", PcKey::kRightBracket}, {"Backslash", PcKey::kBackslash}, {"Semicolon", PcKey::kSemicolon},
    {"Quote", PcKey::kQuote},       {"Backquote", PcKey::kBackquote},  {"Comma", PcKey::kComma},
    {"Period", PcKey::kPeriod},     {"Slash", PcKey::kSlash},
};

std::optional<PcKey> PunctuationAt(std::string_view code) {
  for (const auto& p : kPunctuation)
    if (p.code == code) return p.key;
  return std::nullopt;
}

// The key of the PC keyboard, as in the window: letters by the letter the
// layout types, the digit row, the punctuation keys and the keypad by their
// place, the others by their name.
std::optional<PcKey> PcKeyOf(const DomKey& k) {
  constexpr std::string_view kPad = "Numpad", kDigit = "Digit";
  if (k.code.starts_with(kPad)) {
    const std::string_view rest = k.code.substr(kPad.size());
    if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') return Nth(PcKey::kPad0, rest[0] - '0');
    if (rest == "Decimal") return PcKey::kPadPoint;
    if (rest == "Enter") return PcKey::kPadEnter;
    if (rest == "Multiply") return PcKey::kPadStar;
    if (rest == "Subtract") return PcKey::kPadMinus;
    if (rest == "Add") return PcKey::kPadPlus;
    if (rest == "Divide") return PcKey::kPadSlash;
  }
  if (k.code.size() == kDigit.size() + 1 && k.code.starts_with(kDigit) && k.code.back() >= '0' && k.code.back() <= '9')
    return Nth(PcKey::kDigit0, k.code.back() - '0');
  if (k.key.size() == 1) {
    const char c = k.key[0];
    if (c >= 'a' && c <= 'z') return Nth(PcKey::kA, c - 'a');
    if (c >= 'A' && c <= 'Z') return Nth(PcKey::kA, c - 'A');
    if (c == ' ') return PcKey::kSpace;
  }
  if (k.key.size() >= 2 && k.key.size() <= 3 && k.key[0] == 'F') {
    const int n = std::atoi(std::string(k.key.substr(1)).c_str());
    if (n >= 1 && n <= 10 && k.key.substr(1) == std::to_string(n)) return Nth(PcKey::kF1, n - 1);
  }
  static constexpr std::pair<std::string_view, PcKey> kNamed[] = {
      {"Escape", PcKey::kEsc},   {"Enter", PcKey::kEnter},       {"Backspace", PcKey::kBackspace},
      {"ArrowUp", PcKey::kUp},   {"ArrowDown", PcKey::kDown},    {"ArrowLeft", PcKey::kLeft},
      {"ArrowRight", PcKey::kRight}, {"Home", PcKey::kHome},     {"End", PcKey::kEnd},
      {"PageUp", PcKey::kPgUp},  {"PageDown", PcKey::kPgDn},     {"Insert", PcKey::kIns},
      {"Delete", PcKey::kDel},
      // Ctrl+Pause is "Cancel" in some browsers; Ctrl+Scroll Lock was Break too.
      {"Pause", PcKey::kBreak},  {"Cancel", PcKey::kBreak},
  };
  for (const auto& [name, key] : kNamed)
    if (k.key == name) return key;
  if (k.code == "Pause" || k.code == "ScrollLock") return PcKey::kBreak;
  return PunctuationAt(k.code);
}

// Is the typed character the key's own on the US layout (a letter, a digit,
// or the punctuation of its place, shifted or not)? With Ctrl and Alt held,
// a character other than its own comes from AltGr.
bool OwnCharacter(const DomKey& k) {
  if (k.key.size() != 1) return false;
  const char c = k.key[0];
  if (k.code.size() == 4 && k.code.starts_with("Key")) return (c | 0x20) == (k.code[3] | 0x20);
  if (k.code.size() == 6 && k.code.starts_with("Digit")) return c == k.code[5];
  if (const auto key = PunctuationAt(k.code))
    return c == host::UsLayoutCharacter(*key, false) || c == host::UsLayoutCharacter(*key, true);
  return false;
}

KeyPress Game(std::span<const std::uint8_t> codes) { return {KeyPress::kGame, {codes.begin(), codes.end()}}; }

}  // namespace

KeyPress TranslateDomKey(const DomKey& k) {
  // Meta combinations are the system's and the browser's. Ctrl with Alt is
  // AltGr on many layouts, which types a character other than the key's own
  // (or starts one, on a dead key).
  if (k.meta) return {};
  const bool altGr = k.ctrl && k.alt && (k.key == "Dead" || (OneCharacter(k.key) && !OwnCharacter(k)));
  const bool held = (k.ctrl || k.alt) && !altGr;
  const std::optional<PcKey> key = altGr ? std::nullopt : PcKeyOf(k);
  if (!key) {
    // With Ctrl or Alt a key the PC keyboard did not have gives nothing,
    // and the browser may have it.
    if (held) return {};
    // A character the table does not know (å, é, @): its code page 437
    // code, or nothing for one without.
    if (OneCharacter(k.key)) return Game(host::TypedTextCodes(k.key));
    return {};  // Tab, F11, the browser's and the system's own keys
  }
  Modifiers mods;
  mods.shift = k.shift;
  mods.ctrl = k.ctrl;
  mods.alt = k.alt;
  // The browser names what the keypad key gave (a digit, or ArrowUp and the
  // like), which is NumLock with Shift taken into account: the table is
  // asked for the same.
  if (*key >= PcKey::kPad0 && *key <= PcKey::kPadPoint) {
    const bool digits = OneCharacter(k.key) && ((k.key[0] >= '0' && k.key[0] <= '9') || k.key == "." || k.key == ",");
    mods.numLock = digits != mods.shift;
  }
  const Keystroke stroke = BiosKeystroke(*key, mods);
  switch (stroke.kind) {
    case Keystroke::kCodes: return Game(stroke.Codes());
    case Keystroke::kBreak: {
      KeyPress p = Game({});
      p.breaks = true;
      return p;
    }
    case Keystroke::kText:
      // A dead key ("Dead") waits for the next one and types nothing yet.
      if (OneCharacter(k.key)) return Game(host::TypedTextCodes(k.key));
      return {};
    case Keystroke::kNothing: break;
  }
  // What gave a DOS program nothing with Ctrl or Alt (Ctrl+Tab, Alt+Left,
  // Ctrl+0) stays the browser's, as does Pause; the game's keys alone that
  // gave nothing (keypad 5) are the game's.
  if (held || *key == PcKey::kBreak) return {};
  return Game({});
}

}  // namespace web
