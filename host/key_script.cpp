// Reading key scripts: tokens separated by white space, # comments, quoted
// texts in UTF-8 turned into the code page 437 codes the game reads.
#include "host/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "host/utf8.h"
#include "host/cp437.h"
#include "platform/keyboard.h"

namespace platform::host {
namespace {


struct NamedKey {
  std::string_view name;
  bool extended;  // 0 first, then the code
  std::uint8_t code;
};

// Names must be in lower case here, as the lookup lowers the token before comparing.
constexpr NamedKey kKeyNames[] = {
    {"up", true, key::kUp},        {"down", true, key::kDown},
    {"left", true, key::kLeft},    {"right", true, key::kRight},
    {"home", true, key::kHome},    {"end", true, key::kEnd},
    {"pgup", true, key::kPgUp},    {"pgdn", true, key::kPgDn},
    {"ins", true, key::kIns},      {"del", true, key::kDel},
    {"enter", false, key::kEnter}, {"space", false, key::kSpace},
    {"esc", false, key::kEsc},     {"backspace", false, key::kBackspace},
    {"tab", false, 9},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which UTF-8 bytes are where char is signed.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::vector<std::uint8_t>> NamedKeyCodesOf(std::string_view token) {
  const std::string name = Lower(token);
  for (const auto& k : kKeyNames) {
    if (k.name != name) continue;
    if (k.extended) return std::vector<std::uint8_t>{0, k.code};
    return std::vector<std::uint8_t>{k.code};
  }
  // F1..F10 are scan codes 59..68.
  if (name.size() >= 2 && name[0] == 'f') {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // The whole rest must be the number, so "f1x" fails, and a leading zero as in "f01" is
    // refused. F10 gives 0, 68.
    if (ec == std::errc{} && end == name.data() + name.size() && name[1] != '0' && n >= 1 && n <= 10)
      return std::vector<std::uint8_t>{0, static_cast<std::uint8_t>(58 + n)};
  }
  return std::nullopt;
}

// A whole decimal number in [0, max], digits only.
std::optional<int> Number(std::string_view digits, int max) {
  // Ten digits always fit a long long, so the conversion below cannot overflow, and the range is
  // checked before narrowing to int. Longer input is refused even if it is only leading zeros.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long long n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (n > max) return std::nullopt;
  return static_cast<int>(n);
}

// `prefix` must be in lower case already: only `s` is lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && Lower(s.substr(0, prefix.size())) == prefix;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string CodePointName(char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s = "U+";
  // Four digits, or six above U+FFFF: U+00E9, but U+01F600.
  int digits = c > 0xFFFF ? 6 : 4;
  for (int d = digits - 1; d >= 0; --d) s += kHex[(c >> (4 * d)) & 0xF];
  return s;
}

// Splits the text into lines and the lines into tokens, adding an item for each key or snapshot.
// The one state carried between tokens is a delay waiting for its key, which may stand on a later
// line. Good for one Parse, which moves the items out.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);  // a byte order mark
  }

  KeyScript Parse() {
    std::size_t start = 0;
    int line = 1;
    // With <= a text ending in a line break gets one more, empty line, which adds nothing. At the
    // last line `end` is the text's size, so `start` passes it and the loop ends.
    while (start <= text_.size()) {
      std::size_t end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      ParseLine(text_.substr(start, end - start), line);
      start = end + 1;
      ++line;
    }
    // The line of the delay itself is reported, as `line` has moved past the end by now.
    if (pendingDelay_) Fail(delayLine_, "+" + std::to_string(*pendingDelay_) + " is not followed by a key");
    return std::move(items_);
  }

 private:
  [[noreturn]] static void Fail(int line, const std::string& message) { throw KeyScriptError(line, message); }

  static bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

  void ParseLine(std::string_view s, int line) {
    std::size_t i = 0;
    for (;;) {
      while (i < s.size() && Blank(s[i])) ++i;
      // Words also stop at #, so a comment may follow one directly: "Up#x" is the key Up, and a
      // snapshot's file name cannot contain a #.
      if (i == s.size() || s[i] == '#') return;
      if (s[i] == '"') {
        // There is no escape for a quote mark inside a text; it has to be written as code:34.
        // Blanks and # in the text are ordinary characters.
        std::size_t close = s.find('"', i + 1);
        if (close == std::string_view::npos) Fail(line, "the quoted text has no closing \" on its line");
        if (close + 1 < s.size() && !Blank(s[close + 1]) && s[close + 1] != '#')
          Fail(line, "white space must follow the closing \" of a quoted text");
        Text(s.substr(i + 1, close - i - 1), line);
        i = close + 1;
      } else {
        std::size_t end = i;
        while (end < s.size() && !Blank(s[end]) && s[end] != '#') ++end;
        Word(s.substr(i, end - i), line);
        i = end;
      }
    }
  }

  // `w` is never empty: ParseLine calls this only at a character that is no blank, # or quote
  // mark. The prefixes are tried before the key names, and what matches nothing ends in an error.
  void Word(std::string_view w, int line) {
    if (w[0] == '+') {
      if (pendingDelay_) Fail(line, "two delays in a row: " + Quote(w));
      auto ms = Number(w.substr(1), kMaxDelayMs);
      if (!ms)
        Fail(line, "a delay is + and a number of milliseconds from 0 to " + std::to_string(kMaxDelayMs) +
                       ", not " + Quote(w));
      pendingDelay_ = ms;
      delayLine_ = line;
    } else if (StartsWithNoCase(w, "code:")) {
      auto code = Number(w.substr(5), 255);
      if (!code) Fail(line, "code: needs a number from 0 to 255, not " + Quote(w));
      // Each code:N is a key of its own: code:0 code:59 makes two items, while F1 makes one item
      // holding both codes.
      Key({static_cast<std::uint8_t>(*code)}, line);
    } else if (StartsWithNoCase(w, "snap:")) {
      if (w.size() == 5) Fail(line, "snap: needs a file name");
      // Without this the delay would slip past the snapshot to the next key.
      if (pendingDelay_) Fail(line, "a delay must be followed by a key, not by " + Quote(w));
      items_.push_back(ScriptSnap{std::string(w.substr(5)), line});
    } else if (auto codes = KeyCodesByName(w)) {
      Key(std::move(*codes), line);
    } else if (w.find('"') != std::string_view::npos) {
      Fail(line, "a quoted text must stand apart, with white space before it: " + Quote(w));
    } else {
      Fail(line, "unknown key " + Quote(w) +
                     " (keys are Up Down Left Right Home End PgUp PgDn Ins Del Enter Space Esc "
                     "Backspace Tab F1..F10, \"text\", code:N, +MS before a key, snap:FILE)");
    }
  }

  void Text(std::string_view utf8, int line) {
    if (utf8.empty()) Fail(line, "the quoted text is empty");
    std::size_t i = 0;
    while (i < utf8.size()) {
      auto c = NextUtf8(utf8, i);
      if (!c) Fail(line, "the quoted text is not valid UTF-8");
      auto code = Cp437FromUnicode(*c);
      if (!code) Fail(line, "the character " + CodePointName(*c) + " has no code page 437 code; use code:N");
      // Each character becomes a separate key, and a waiting delay goes to the first alone: +50
      // "ab" gives a with 50 and b with none.
      Key({*code}, line);
    }
  }

  // Every key passes through here, so a delay is used exactly once: it is copied into the item,
  // then cleared.
  void Key(std::vector<std::uint8_t> codes, int line) {
    items_.push_back(ScriptKey{std::move(codes), pendingDelay_, line});
    pendingDelay_.reset();
  }

  std::string_view text_;
  KeyScript items_;
  std::optional<int> pendingDelay_;
  int delayLine_ = 0;
};

}  // namespace

KeyScript ParseKeyScript(std::string_view text) { return Parser(text).Parse(); }

std::optional<std::vector<std::uint8_t>> KeyCodesByName(std::string_view name) { return NamedKeyCodesOf(name); }

}  // namespace platform::host
