// Reading key scripts: tokens separated by white space, # comments, quoted
// texts in UTF-8 turned into the code page 437 codes the game reads.
#include "host/script/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <iterator>

#include "host/dos/utf8.h"
#include "host/dos/cp437.h"

namespace host {
namespace {

// The names of the keys in PcKey's order.
constexpr std::string_view kKeyNames[] = {
    "Esc", "Enter", "Backspace", "Tab", "Space",
    "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "-", "=", "[", "]", "\\", ";", "'", "`", ",", ".", "/",
    "Break",
    "Pad0", "Pad1", "Pad2", "Pad3", "Pad4", "Pad5", "Pad6", "Pad7", "Pad8", "Pad9", "Pad.", "PadEnter",
    "Pad*", "Pad-", "Pad+", "Pad/",
};
// The table is indexed by PcKey, so a missing name would shift those after it. This checks the
// count, not the order.
static_assert(std::size(kKeyNames) == kPcKeys);

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for a negative char, which a UTF-8 byte can be.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// `prefix` must be given in lower case, since `s` alone is lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && Lower(s.substr(0, prefix.size())) == prefix;
}

// A key by its name, in any case. A letter, digit or punctuation key is a
// key only after a modifier: alone it would be typed text, which a quoted
// text says plainly.
std::optional<PcKey> KeyNamed(std::string_view name, bool modified) {
  if (name.size() == 1 && !modified) return std::nullopt;
  const std::string lower = Lower(name);
  if (lower == "pause") return PcKey::kBreak;  // the key's other name
  for (int k = 0; k < kPcKeys; ++k)
    if (Lower(kKeyNames[k]) == lower) return static_cast<PcKey>(k);
  return std::nullopt;
}

struct NamedPress {
  PcKey key;
  Modifiers held;
};

// "ctrl+Left", "alt+shift+A", "Enter": the key and what is held with it.
std::optional<NamedPress> ParseNamedPress(std::string_view token, bool numLock) {
  Modifiers held;
  held.numLock = numLock;
  struct Prefix {
    std::string_view text;
    bool Modifiers::*flag;
  };
  static constexpr Prefix kPrefixes[] = {
      {"ctrl+", &Modifiers::ctrl}, {"alt+", &Modifiers::alt}, {"shift+", &Modifiers::shift}};
  bool modified = false;
  // Each pass starts again from the first prefix, so modifiers may come in any order, and a
  // repeated one sets the same flag again.
  for (bool more = true; more;) {
    more = false;
    for (const Prefix& p : kPrefixes) {
      // A prefix is taken off only if something follows it, so "ctrl+" alone stays whole and fails
      // as an unknown key.
      if (token.size() <= p.text.size() || !StartsWithNoCase(token, p.text)) continue;
      held.*p.flag = true;
      token.remove_prefix(p.text.size());
      modified = more = true;
      break;
    }
  }
  const auto key = KeyNamed(token, modified);
  if (!key) return std::nullopt;
  return NamedPress{*key, held};
}

// A whole decimal number in [0, max], digits only.
std::optional<int> Number(std::string_view digits, int max) {
  // Ten digits fit easily in a long long, so from_chars cannot overflow and its result needs no
  // check. The comparison with max comes before the narrowing to int.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  // from_chars alone would accept a minus sign and stop quietly at a stray letter, reading "12x"
  // as 12.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long long n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (n > max) return std::nullopt;
  return static_cast<int>(n);
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Four hex digits, or six above U+FFFF, highest first: 0x20AC is shifted by 12, 8, 4 and 0 bits
// and gives "U+20AC".
std::string CodePointName(char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s = "U+";
  int digits = c > 0xFFFF ? 6 : 4;
  for (int d = digits - 1; d >= 0; --d) s += kHex[(c >> (4 * d)) & 0xF];
  return s;
}

// Reads one text once: Parse moves the items out. The delay and the NumLock state outlive a line,
// so a key may stand on a later line than its +MS. The text is held as a view and must outlive the
// parser.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {
    // Left in place, these bytes would become part of the first word, or hide the # of an opening
    // comment.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);  // a byte order mark
  }

  // The script, or nothing and the first fault in error().
  std::optional<KeyScript> Parse() {
    std::size_t start = 0;
    int line = 1;
    // An empty text, or one ending in a line end, still gives one last empty line, which adds
    // nothing. After a last line without a line end, start is size + 1 and the loop ends.
    while (start <= text_.size() && !error_) {
      std::size_t end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      ParseLine(text_.substr(start, end - start), line);
      start = end + 1;
      ++line;
    }
    // A delay left over can be judged only at the end of the text, so the fault names the line the
    // delay stood on.
    if (!error_ && pendingDelay_) Fail(delayLine_, "+" + std::to_string(*pendingDelay_) + " is not followed by a key");
    if (error_) return std::nullopt;
    return std::move(items_);
  }
  const std::optional<KeyScriptError>& error() const { return error_; }

 private:
  // The first fault ends the reading: each caller returns at once. (No
  // exception: the browser's module is built without catching them.)
  void Fail(int line, const std::string& message) {
    if (!error_) error_.emplace(line, message);
  }

  // The carriage return counts as blank, so files with CR LF line ends read the same.
  static bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

  void ParseLine(std::string_view s, int line) {
    std::size_t i = 0;
    for (;;) {
      while (i < s.size() && Blank(s[i])) ++i;
      // A # also ends a word it touches: "Up#aim" is the key Up and a comment. Inside a quoted
      // text it is an ordinary character.
      if (i == s.size() || s[i] == '#') return;
      if (s[i] == '"') {
        // There is no escape, so the next quote mark closes the text; a quote mark itself has to
        // be given as code:34.
        std::size_t close = s.find('"', i + 1);
        if (close == std::string_view::npos) return Fail(line, "the quoted text has no closing \" on its line");
        if (close + 1 < s.size() && !Blank(s[close + 1]) && s[close + 1] != '#')
          return Fail(line, "white space must follow the closing \" of a quoted text");
        Text(s.substr(i + 1, close - i - 1), line);
        i = close + 1;
      } else {
        std::size_t end = i;
        while (end < s.size() && !Blank(s[end]) && s[end] != '#') ++end;
        Word(s.substr(i, end - i), line);
        i = end;
      }
      if (error_) return;
    }
  }

  // `w` has at least one character, as ParseLine calls this on a character that is neither blank
  // nor #. The forms with a fixed start are tried before the key names, and the quote mark test
  // comes last to give a clearer fault for a word like Up"abc".
  void Word(std::string_view w, int line) {
    if (w[0] == '+') {
      if (pendingDelay_) return Fail(line, "two delays in a row: " + Quote(w));
      auto ms = Number(w.substr(1), kMaxDelayMs);
      if (!ms)
        return Fail(line, "a delay is + and a number of milliseconds from 0 to " + std::to_string(kMaxDelayMs) +
                       ", not " + Quote(w));
      // Held until Key takes it; snap: and numlock: are refused while it waits, so it cannot pass
      // over them to a later key.
      pendingDelay_ = ms;
      delayLine_ = line;
    } else if (StartsWithNoCase(w, "code:")) {
      auto code = Number(w.substr(5), 255);
      if (!code) return Fail(line, "code: needs a number from 0 to 255, not " + Quote(w));
      // The code goes in as it stands, without the BIOS table or NumLock.
      Key({static_cast<std::uint8_t>(*code)}, line);
    } else if (StartsWithNoCase(w, "snap:")) {
      if (w.size() == 5) return Fail(line, "snap: needs a file name");
      if (pendingDelay_) return Fail(line, "a delay must be followed by a key, not by " + Quote(w));
      // Cut from the word as written, not from a lowered copy, so the file name keeps its case.
      items_.push_back(ScriptSnap{std::string(w.substr(5)), line});
    } else if (StartsWithNoCase(w, "numlock:")) {
      if (pendingDelay_) return Fail(line, "a delay must be followed by a key, not by " + Quote(w));
      const std::string state = Lower(w.substr(8));
      if (state != "on" && state != "off") return Fail(line, "numlock: is on or off, not " + Quote(w));
      // Adds no item to the script; it changes how the named keys read after it are looked up.
      numLock_ = state == "on";
    } else if (auto press = ParseNamedPress(w, numLock_)) {
      Named(w, *press, line);
    } else if (w.find('"') != std::string_view::npos) {
      Fail(line, "a quoted text must stand apart, with white space before it: " + Quote(w));
    } else {
      Fail(line, "unknown key " + Quote(w) +
                     " (keys are Up Down Left Right Home End PgUp PgDn Ins Del Enter Space Esc "
                     "Backspace Tab F1..F10 Break Pad0..Pad9 Pad. PadEnter Pad* Pad- Pad+ Pad/, after "
                     "ctrl+ alt+ shift+ also A..Z 0..9 - = [ ] \\ ; ' ` , . /; \"text\", code:N, "
                     "numlock:on|off, +MS before a key, snap:FILE)");
    }
  }

  // A named key, through the BIOS table as a window gives it.
  void Named(std::string_view token, const NamedPress& press, int line) {
    const Keystroke k = BiosKeystroke(press.key, press.held);
    switch (k.kind) {
      case Keystroke::kCodes:
        Key({k.codes, k.codes + k.count}, line);
        return;
      case Keystroke::kBreak:
        // The codes are stored as for another key, but marked, so that a break can be told from a
        // key that gives the same codes.
        Key({k.codes, k.codes + k.count}, line, true);
        return;
      case Keystroke::kText:
        // Typed as on the BIOS's own US layout.
        if (auto c = UsLayoutCharacter(press.key, press.held.shift)) {
          Key({static_cast<std::uint8_t>(*c)}, line);
          return;
        }
        // A text key without a character on the US layout ends in the same fault as a key that
        // gives nothing.
        break;
      case Keystroke::kNothing:
        break;
    }
    Fail(line, Quote(token) + " gives the game nothing: the BIOS had no code for it");
  }

  // Each character becomes a key of its own, and a waiting delay goes to the first: +200 "ab"
  // gives a after 200 ms and b with no delay.
  void Text(std::string_view utf8, int line) {
    if (utf8.empty()) return Fail(line, "the quoted text is empty");
    std::size_t i = 0;
    while (i < utf8.size()) {
      auto c = NextUtf8(utf8, i);
      if (!c) return Fail(line, "the quoted text is not valid UTF-8");
      auto code = Cp437FromUnicode(*c);
      if (!code) return Fail(line, "the character " + CodePointName(*c) + " has no code page 437 code; use code:N");
      Key({*code}, line);
    }
  }

  // Every key of the script is added here, whether named, quoted or a code, so this is the one
  // place where a delay is used up.
  void Key(std::vector<std::uint8_t> codes, int line, bool breaks = false) {
    items_.push_back(ScriptKey{std::move(codes), pendingDelay_, line, breaks});
    pendingDelay_.reset();
  }

  std::string_view text_;
  KeyScript items_;
  std::optional<int> pendingDelay_;
  int delayLine_ = 0;
  bool numLock_ = false;  // for the keypad keys that follow
  std::optional<KeyScriptError> error_;
};

}  // namespace

// Exactly one of the result and `error` is set on return; a fault left in `error` by an earlier
// call is overwritten.
std::optional<KeyScript> TryParseKeyScript(std::string_view text, std::optional<KeyScriptError>& error) {
  Parser parser(text);
  std::optional<KeyScript> script = parser.Parse();
  error = parser.error();
  return script;
}

// The throwing form for callers that can catch; the error is set whenever the script is missing.
KeyScript ParseKeyScript(std::string_view text) {
  std::optional<KeyScriptError> error;
  std::optional<KeyScript> script = TryParseKeyScript(text, error);
  if (!script) throw *error;
  return std::move(*script);
}

// KeyNamed reads the same table, so a name written by the recorder is found again. A one-character
// name is found only after a modifier.
std::string_view ScriptKeyName(PcKey key) { return kKeyNames[static_cast<std::size_t>(key)]; }

namespace {

// The rest of the opening comment line "# KEY ..." (KEY with its colon),
// and its line; nothing once the keys begin.
std::optional<std::pair<std::string_view, int>> OpeningTag(std::string_view text, std::string_view key) {
  int line = 1;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view s = text.substr(start, end - start);
    start = end + 1;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    if (!s.empty() && s.front() != '#') return std::nullopt;  // the keys begin: no course named
    if (!s.empty()) {
      s.remove_prefix(1);
      while (!s.empty() && blank(s.front())) s.remove_prefix(1);
      if (s.starts_with(key)) {
        s.remove_prefix(key.size());
        while (!s.empty() && blank(s.front())) s.remove_prefix(1);
        while (!s.empty() && blank(s.back())) s.remove_suffix(1);
        return std::pair{s, line};
      }
    }
    ++line;
  }
  return std::nullopt;
}

}  // namespace

// The first word after the tag is the hash; the name behind it is for people and is not read. A
// tag with nothing after it gives an empty hash, which differs from having no tag.
std::optional<ScriptCourse> ScriptCourseOf(std::string_view text) {
  const auto tag = OpeningTag(text, "course:");
  if (!tag) return std::nullopt;
  const std::string_view rest = tag->first;
  std::size_t n = 0;
  while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t') ++n;
  return ScriptCourse{std::string(rest.substr(0, n)), tag->second};
}

// The names come back as one string, not yet split.
std::optional<ScriptPlayers> ScriptPlayersOf(std::string_view text) {
  const auto tag = OpeningTag(text, "players:");
  if (!tag) return std::nullopt;
  return ScriptPlayers{std::string(tag->first), tag->second};
}

// Written in the form OpeningTag reads back. Neither tag line carries a line end, so a caller
// joining the two must put one between them.
std::string PlayersTagLine(std::string_view names) { return "# players: " + std::string(names); }

std::string CourseTagLine(std::string_view hash, std::string_view name) {
  return "# course: " + std::string(hash) + " " + std::string(name);
}

// An empty answer means the script may be played. That includes a script without a tag, which fits
// any course; otherwise the hash decides and the names are not compared.
std::string WrongCourse(const std::optional<ScriptCourse>& tag, std::string_view hash, std::string_view name) {
  if (!tag || tag->hash == hash) return {};
  return "the key script was made on the course " + tag->hash + ", not on \"" + std::string(name) + "\" (" +
         std::string(hash) + ")";
}

// The course is checked before the keys are read, so a script for another course is reported as
// that even if its keys are faulty too. The last field of the fault tells the two apart: true for
// the wrong course, false for a fault in the script.
std::optional<KeyScript> ScriptForCourse(std::string_view text, std::string_view hash, std::string_view name,
                                         std::optional<ScriptFault>& fault) {
  fault.reset();
  const std::optional<ScriptCourse> tag = ScriptCourseOf(text);
  if (std::string wrong = WrongCourse(tag, hash, name); !wrong.empty()) {
    fault = ScriptFault{tag->line, std::move(wrong), true};
    return std::nullopt;
  }
  std::optional<KeyScriptError> error;
  std::optional<KeyScript> script = TryParseKeyScript(text, error);
  // The error can be read without a test, because TryParseKeyScript sets it whenever it returns no
  // script.
  if (!script) fault = ScriptFault{error->line(), error->what(), false};
  return script;
}

}  // namespace host
