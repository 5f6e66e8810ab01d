/*
 * Turns the settings file into optional values and back, and lays those values under the command
 * line's. Reading goes from LoadSettingsFile through ParseSettings, which cuts the text with Lines
 * and Split, to ApplySettings; an unset optional means the file said nothing and the run's option
 * stays as it was. Saving reads the file again and edits its lines through UpdateSettings rather
 * than printing a Settings afresh, which is how text the parser does not understand survives.
 */
#include "app/settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

#include "host/files/atomic_file.h"
#include "host/scores/players.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// The order must match kKeyNames: KeyNamed and UpdateSettings cast an index into that array
// straight to a Key. A new key also needs a case in ValueText and ParseSettings, and a line in
// ApplySettings.
enum class Key { kFullscreen, kScale, kAspect, kVolume, kMute, kPlayers };
constexpr std::string_view kKeyNames[] = {"fullscreen", "scale", "aspect", "volume", "mute", "players"};

constexpr std::string_view kNewFileHeader =
    "# minibana's settings, one \"key = value\" a line; the command line wins for a run.\n"
    "#   fullscreen = yes|no   scale = 0 (fit the desktop) to 10   aspect = on|off\n"
    "#   volume = 0 to 100     mute = yes|no\n"
    "#   players = Ann, Bo     (two to four names: they take turns on each hole)\n";

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, which a plain char above 127 can be;
  // hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<Key> KeyNamed(std::string_view name) {
  const std::string lower = Lower(name);
  for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
    if (lower == kKeyNames[i]) return static_cast<Key>(i);
  return std::nullopt;
}

std::optional<bool> Truth(std::string_view value) {
  const std::string v = Lower(value);
  if (v == "yes" || v == "on" || v == "true" || v == "1") return true;
  if (v == "no" || v == "off" || v == "false" || v == "0") return false;
  return std::nullopt;
}

std::optional<int> Number(std::string_view value, int least, int most) {
  int n = 0;
  // from_chars skips no spaces and takes no plus sign, and it stops at the first character that
  // does not fit. Comparing `end` with the end of the value therefore refuses "7x", and a number
  // too large for an int sets `ec`. An empty value fails the same way.
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < least || n > most) return std::nullopt;
  return n;
}

// A line's key, when it has the shape of a setting.
struct Line {
  bool blank = false;  // empty or a comment
  std::optional<Key> key;
  // Views into the text given to Split, so a Line must not outlive that text.
  std::string_view name, value;
  bool hasEquals = false;
};

Line Split(std::string_view raw) {
  Line l;
  std::string_view s = Trim(raw);
  if (s.empty() || s.front() == '#') {
    l.blank = true;
    return l;
  }
  // Only the first equals sign separates, so "players = A=B" has the value "A=B".
  auto eq = s.find('=');
  if (eq == std::string_view::npos) return l;
  l.hasEquals = true;
  l.name = Trim(s.substr(0, eq));
  l.value = Trim(s.substr(eq + 1));
  l.key = KeyNamed(l.name);
  return l;
}

// Blank lines are kept, so that a position in the result plus 1 is the line number shown in a
// fault. A final newline opens no further line: "a\n\nb\n" gives "a", "" and "b". The pieces are
// views into `text`.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto nl = text.find('\n');
    if (nl == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, nl));
    text.remove_prefix(nl + 1);
  }
  return lines;
}

// nullopt means that `changes` has no value for the key, and UpdateSettings then leaves the key's
// line alone.
std::optional<std::string> ValueText(Key key, const Settings& s) {
  const auto yesNo = [](bool b) { return std::string(b ? "yes" : "no"); };
  switch (key) {
    case Key::kFullscreen: return s.fullscreen ? std::optional(yesNo(*s.fullscreen)) : std::nullopt;
    case Key::kScale: return s.scale ? std::optional(std::to_string(*s.scale)) : std::nullopt;
    case Key::kAspect: return s.aspect ? std::optional(std::string(*s.aspect ? "on" : "off")) : std::nullopt;
    case Key::kVolume: return s.volume ? std::optional(std::to_string(*s.volume)) : std::nullopt;
    case Key::kMute: return s.mute ? std::optional(yesNo(*s.mute)) : std::nullopt;
    case Key::kPlayers: return s.players;
  }
  return std::nullopt;
}

}  // namespace

// Goes on after a fault, so one bad line costs only itself. A value is stored only once it has
// been accepted: after "scale = 3", a later "scale = 99" adds a fault and leaves 3 standing, while
// a later "scale = 5" replaces it.
ReadSettings ParseSettings(std::string_view text) {
  ReadSettings r;
  int number = 0;
  for (std::string_view raw : Lines(text)) {
    ++number;
    Line l = Split(raw);
    if (l.blank) continue;
    const std::string shown(Trim(raw));
    const auto fault = [&](const std::string& why) { r.faults.push_back({number, "\"" + shown + "\": " + why}); };
    if (!l.hasEquals) {
      fault("not a \"key = value\" line");
      continue;
    }
    if (!l.key) {
      fault("no setting is called \"" + std::string(l.name) + "\" (fullscreen, scale, aspect, volume, mute, players)");
      continue;
    }
    Settings& s = r.settings;
    switch (*l.key) {
      case Key::kFullscreen:
        if (auto b = Truth(l.value)) s.fullscreen = b; else fault("fullscreen is yes or no");
        break;
      case Key::kMute:
        if (auto b = Truth(l.value)) s.mute = b; else fault("mute is yes or no");
        break;
      case Key::kAspect:
        if (auto b = Truth(l.value)) s.aspect = b; else fault("aspect is on or off");
        break;
      case Key::kScale:
        if (auto n = Number(l.value, 0, kMaxScale)) s.scale = n;
        else fault("scale is a whole number from 0 (fit the desktop) to " + std::to_string(kMaxScale));
        break;
      case Key::kVolume:
        if (auto n = Number(l.value, 0, 100)) s.volume = n; else fault("volume is a whole number from 0 to 100");
        break;
      case Key::kPlayers: {
        // ReadPlayers is used only as a check here; the names are stored as the player typed them,
        // so that a save can write the same text back.
        const auto read = host::ReadPlayers(l.value);
        if (const auto* why = std::get_if<std::string>(&read)) fault(*why);
        else s.players = std::string(l.value);
        break;
      }
    }
  }
  return r;
}

std::string UpdateSettings(std::string_view text, const Settings& changes) {
  std::vector<std::string> lines;
  if (text.empty()) {
    for (std::string_view l : Lines(kNewFileHeader)) lines.emplace_back(l);
  } else {
    for (std::string_view l : Lines(text)) lines.emplace_back(l);
  }
  for (std::size_t k = 0; k < std::size(kKeyNames); ++k) {
    const Key key = static_cast<Key>(k);
    std::optional<std::string> value = ValueText(key, changes);
    if (!value) continue;
    const std::string line = std::string(kKeyNames[k]) + " = " + *value;
    // Searches from the end because ParseSettings lets a later line override an earlier one. With
    // "scale = 2" followed by "scale = 3", a change to 5 must rewrite the second; rewriting the
    // first would have no effect on the next read.
    auto last = std::find_if(lines.rbegin(), lines.rend(), [&](const std::string& l) { return Split(l).key == key; });
    if (last != lines.rend()) {
      *last = line;
    } else {
      lines.push_back(line);
    }
  }
  std::string out;
  // Each line gets a newline, so a last line that lacked one gains it. A carriage return stays in
  // the lines that were not rewritten, since Lines cuts only at the newline.
  for (const auto& l : lines) out += l + "\n";
  return out;
}

ReadSettings LoadSettingsFile(const fs::path& path) {
  std::error_code ec;
  // "Not there" and "could not be looked up" both make exists() false; only the first leaves `ec`
  // clear. The second falls through and is reported when opening fails.
  if (!fs::exists(path, ec) && !ec) return {};
  const auto unreadable = [](const std::string& why) {
    ReadSettings r;
    r.faults.push_back({0, "cannot be read: " + why});
    return r;
  };
  // Opening a directory as a stream can succeed on Linux, with only the reading failing, so it is
  // ruled out beforehand.
  if (fs::is_directory(path, ec)) return unreadable(std::strerror(EISDIR));
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadable(std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSettings(text.str());
}

bool SaveSettingsFile(const fs::path& path, const Settings& changes, std::string* why) {
  const auto fail = [&](const std::string& what) {
    if (why) *why = what;
    return false;
  };
  std::error_code ec;
  // A settings file kept elsewhere behind a link stays there.
  fs::path target = fs::is_symlink(path, ec) ? fs::weakly_canonical(path, ec) : path;
  // If the link cannot be resolved, the save goes to the path as given.
  if (ec) target = path;
  std::string old;
  if (fs::exists(target, ec)) {
    std::ifstream in(target, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Never write over a file that could not be read whole: it holds the
    // player's other settings.
    if (!in && !in.eof()) return fail(std::string("cannot read it: ") + std::strerror(errno));
    old = text.str();
  }
  const std::string text = UpdateSettings(old, changes);
  // Nothing to change means no write at all, so the file keeps its time stamp and mode.
  if (!old.empty() && text == old) return true;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return fail("cannot make the folder " + target.parent_path().string() + ": " + ec.message());
  // The player's alone (0600), and whole or not at all.
  int error = 0;
  if (!host::ReplaceFile(target.string(), text, 0600, &error)) return fail(std::strerror(error));
  return true;
}

// Runs after the command line is parsed: it overwrites fields of `o` unless `given` names their
// option.
void ApplySettings(const Settings& s, const std::vector<std::string>& given, host::RunOptions& o) {
  const auto named = [&](std::string_view option) { return std::find(given.begin(), given.end(), option) != given.end(); };
  if (s.fullscreen && !named("--fullscreen")) o.fullscreen = *s.fullscreen;
  if (s.scale && !named("--scale")) o.scale = *s.scale;
  if (s.aspect && !named("--aspect")) o.aspect = *s.aspect;
  if (s.volume && !named("--volume")) o.volume = *s.volume;
  if (s.mute && !named("--mute")) o.mute = *s.mute;
  if (s.players && !named("--players")) o.players = *s.players;
}

Settings TakeSettingsFile(const fs::path& path, const std::vector<std::string>& given, host::RunOptions& options,
                          std::ostream& err) {
  ReadSettings r = LoadSettingsFile(path);
  for (const SettingsFault& f : r.faults) {
    err << "minibana: " << path.string();
    if (f.line > 0) err << ":" << f.line;
    err << ": " << f.what << "; ignored\n";
  }
  ApplySettings(r.settings, given, options);
  // Returns the file's own values, including those the command line overrode, not the merged
  // result in `options`.
  return r.settings;
}

}  // namespace app
