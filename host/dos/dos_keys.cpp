// The BIOS key table. Only what the BIOS's read-key call returned is here:
// the keystrokes it kept for the newer keyboard's own calls (F11, F12,
// Ctrl+Up, Alt+arrows, Ctrl+Tab, Alt+Enter, Ctrl and Alt with the keypad's
// * - + / and the like) gave a program like ours nothing.
#include "host/dos/dos_keys.h"

#include <array>
#include <string_view>

namespace host {
namespace {

// A cell of the table: a code, 0 and a scan code, nothing, the typed text,
// or Break.
constexpr int kNone = -1;
constexpr int kTyped = -2;
constexpr int kBreakCell = -3;
constexpr int X(int scan) { return 0x100 | scan; }

struct Row {
  int plain, shift, ctrl, alt;
};

Keystroke FromCell(int cell) {
  Keystroke k;
  if (cell == kNone) return k;
  if (cell == kTyped) {
    k.kind = Keystroke::kText;
    return k;
  }
  if (cell == kBreakCell) {
    k.kind = Keystroke::kBreak;
    k.count = 2;
    return k;
  }
  k.kind = Keystroke::kCodes;
  if (cell & 0x100) {
    k.count = 2;
    k.codes[1] = static_cast<std::uint8_t>(cell & 0xFF);
  } else {
    k.count = 1;
    k.codes[0] = static_cast<std::uint8_t>(cell);
  }
  return k;
}

constexpr int kFirstLetter = static_cast<int>(PcKey::kA);
constexpr int kFirstDigit = static_cast<int>(PcKey::kDigit0);
constexpr int kFirstF = static_cast<int>(PcKey::kF1);
constexpr int kFirstPunctuation = static_cast<int>(PcKey::kMinus);

// Alt and a letter gave 0 and the letter key's scan code.
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The punctuation keys in PcKey's order: what the US layout types on each,
// alone and with Shift; the control code Ctrl gave, where the key's
// character (for - its shifted _) has one: [ 27, \ 28, ] 29, _ 31; and
// what Alt gave after 0: the key's scan code, but 130 and 131 for the digit
// row's - and =, which follow Alt and the digits' 120 ... 129.
struct Punctuation {
  char plain, shift;
  int ctrl, altScan;
};
constexpr std::array<Punctuation, 11> kPunctuation = {{
    {'-', '_', 31, 130},
    {'=', '+', kNone, 131},
    {'[', '{', 27, 26},
    {']', '}', 29, 27},
    {'\\', '|', 28, 43},
    {';', ':', kNone, 39},
    {'\'', '"', kNone, 40},
    {'`', '~', kNone, 41},
    {',', '<', kNone, 51},
    {'.', '>', kNone, 52},
    {'/', '?', kNone, 53},
}};

constexpr std::array<Row, kPcKeys> MakeTable() {
  std::array<Row, kPcKeys> t{};
  auto set = [&](PcKey k, Row r) { t[static_cast<std::size_t>(k)] = r; };
  set(PcKey::kEsc, {27, 27, 27, kNone});
  set(PcKey::kEnter, {13, 13, 10, kNone});
  set(PcKey::kBackspace, {8, 8, 127, kNone});
  set(PcKey::kTab, {9, X(15), kNone, kNone});
  set(PcKey::kSpace, {32, 32, 32, 32});
  set(PcKey::kUp, {X(72), X(72), kNone, kNone});
  set(PcKey::kDown, {X(80), X(80), kNone, kNone});
  set(PcKey::kLeft, {X(75), X(75), X(115), kNone});
  set(PcKey::kRight, {X(77), X(77), X(116), kNone});
  set(PcKey::kHome, {X(71), X(71), X(119), kNone});
  set(PcKey::kEnd, {X(79), X(79), X(117), kNone});
  set(PcKey::kPgUp, {X(73), X(73), X(132), kNone});
  set(PcKey::kPgDn, {X(81), X(81), X(118), kNone});
  set(PcKey::kIns, {X(82), X(82), kNone, kNone});
  set(PcKey::kDel, {X(83), X(83), kNone, kNone});
  for (int i = 0; i < 10; ++i) t[static_cast<std::size_t>(kFirstF + i)] = {X(59 + i), X(84 + i), X(94 + i), X(104 + i)};
  // Ctrl and a letter gave its control code, 1 to 26.
  for (int i = 0; i < 26; ++i) t[static_cast<std::size_t>(kFirstLetter + i)] = {kTyped, kTyped, 1 + i, X(kLetterScan[i])};
  // Alt and 1 ... 9, 0 gave 0 and 120 ... 129; of Ctrl and a digit only
  // Ctrl+2 (the NUL character, as 0 and 3) and Ctrl+6 (30) gave anything.
  for (int d = 0; d <= 9; ++d) {
    const int ctrl = d == 2 ? X(3) : d == 6 ? 30 : kNone;
    t[static_cast<std::size_t>(kFirstDigit + d)] = {kTyped, kTyped, ctrl, X(d == 0 ? 129 : 119 + d)};
  }
  for (std::size_t i = 0; i < kPunctuation.size(); ++i)
    t[kFirstPunctuation + i] = {kTyped, kTyped, kPunctuation[i].ctrl, X(kPunctuation[i].altScan)};
  // Pause held the machine and Ctrl+Break broke in; neither gave a key.
  set(PcKey::kBreak, {kNone, kNone, kBreakCell, kNone});
  // The keypad's * - + / typed their characters on any layout.
  for (PcKey k : {PcKey::kPadStar, PcKey::kPadMinus, PcKey::kPadPlus, PcKey::kPadSlash})
    set(k, {kTyped, kTyped, kNone, kNone});
  return t;
}

constexpr std::array<Row, kPcKeys> kTable = MakeTable();

const Row& RowOf(PcKey k) { return kTable[static_cast<std::size_t>(k)]; }

// The cursor key each keypad key is with NumLock off.
constexpr std::array<int, 11> kPadCursor = {
    static_cast<int>(PcKey::kIns), static_cast<int>(PcKey::kEnd),  static_cast<int>(PcKey::kDown),
    static_cast<int>(PcKey::kPgDn), static_cast<int>(PcKey::kLeft), -1,  // keypad 5: no cursor key
    static_cast<int>(PcKey::kRight), static_cast<int>(PcKey::kHome), static_cast<int>(PcKey::kUp),
    static_cast<int>(PcKey::kPgUp), static_cast<int>(PcKey::kDel)};

Keystroke Pick(const Row& r, Modifiers held) {
  return FromCell(held.alt ? r.alt : held.ctrl ? r.ctrl : held.shift ? r.shift : r.plain);
}

}  // namespace

Keystroke BiosKeystroke(PcKey key, Modifiers held) {
  if (key == PcKey::kPadEnter) return Pick(RowOf(PcKey::kEnter), held);
  if (key >= PcKey::kPad0 && key <= PcKey::kPadPoint) {
    const int i = static_cast<int>(key) - static_cast<int>(PcKey::kPad0);
    // Alt with the keypad composed a character code from its digits, which
    // this keyboard leaves out.
    if (held.alt) return {};
    // Shift turns NumLock round for the keypad; with Ctrl it is always the
    // cursor pad.
    if (!held.ctrl && held.numLock != held.shift) return FromCell(i == 10 ? '.' : '0' + i);
    if (kPadCursor[static_cast<std::size_t>(i)] < 0) return {};
    Modifiers cursor = held;
    cursor.shift = false;
    return Pick(RowOf(static_cast<PcKey>(kPadCursor[static_cast<std::size_t>(i)])), cursor);
  }
  return Pick(RowOf(key), held);
}

std::optional<char> UsLayoutCharacter(PcKey key, bool shift) {
  const int k = static_cast<int>(key);
  if (k >= kFirstLetter && k < kFirstLetter + 26) return static_cast<char>((shift ? 'A' : 'a') + (k - kFirstLetter));
  if (k >= kFirstDigit && k < kFirstDigit + 10) {
    static constexpr std::string_view kShifted = ")!@#$%^&*(";
    const int d = k - kFirstDigit;
    return shift ? kShifted[static_cast<std::size_t>(d)] : static_cast<char>('0' + d);
  }
  if (k >= kFirstPunctuation && k < kFirstPunctuation + static_cast<int>(kPunctuation.size())) {
    const Punctuation& p = kPunctuation[static_cast<std::size_t>(k - kFirstPunctuation)];
    return shift ? p.shift : p.plain;
  }
  switch (key) {
    case PcKey::kPadStar: return '*';
    case PcKey::kPadMinus: return '-';
    case PcKey::kPadPlus: return '+';
    case PcKey::kPadSlash: return '/';
    default: return std::nullopt;
  }
}

}  // namespace host
