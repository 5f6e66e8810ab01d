// Key scripts: the keys a headless run presses, written as text.
//
//   # a comment runs to the end of the line
//   Up Up Left Enter +500 Space +600 Space   key names, +MS delays
//   "Åsa B" Enter                             typed text (UTF-8, becomes code page 437)
//   code:0 code:72                            single codes
//   ctrl+Left alt+A shift+Tab ctrl+[          keys with modifiers, as the BIOS gave them
//   numlock:on Pad8                           the keypad, with NumLock on or off
//   snap:board.png                            a picture of the screen
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/dos/dos_keys.h"
#include "host/dos/utf8.h"  // TypedTextCodes: typed text as codes, beside the key names

namespace host {

// One key press: the codes the game reads for it (a cursor or function key
// gives 0 and its scan code).
struct ScriptKey {
  std::vector<std::uint8_t> codes;
  // Pressed this long after the game read the previous key; without it the
  // key is pressed when the game next waits for one.
  std::optional<int> afterMs;
  int line = 0;
  // Ctrl+Break: the type-ahead buffer is emptied before its 0 and 0 go in.
  bool breaks = false;
};

// Writes the screen as a PNG when the game next waits for a key.
struct ScriptSnap {
  std::string path;
  int line = 0;
};

using ScriptItem = std::variant<ScriptKey, ScriptSnap>;
using KeyScript = std::vector<ScriptItem>;

class KeyScriptError : public std::runtime_error {
 public:
  KeyScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// The script; or nothing, and in `error` the first fault and its line.
std::optional<KeyScript> TryParseKeyScript(std::string_view text, std::optional<KeyScriptError>& error);
// The same, throwing KeyScriptError for the first fault.
KeyScript ParseKeyScript(std::string_view text);

// The course a script was made on, as its opening comments name it with a
// line "# course: HASH" (the course's short hash; the course's name may
// follow). A script that names none plays on any course.
struct ScriptCourse {
  std::string hash;
  int line = 0;
};
std::optional<ScriptCourse> ScriptCourseOf(std::string_view text);
// The line that names a course, as recordings and tools write it first.
std::string CourseTagLine(std::string_view hash, std::string_view name);
// Why a script naming `tag` cannot be played on the course `hash` (named
// `name`); empty when it can. Said after "FILE:LINE: ".
std::string WrongCourse(const std::optional<ScriptCourse>& tag, std::string_view hash, std::string_view name);

// The players a script was played by, as its opening comments name them
// with a line "# players: Ann, Bo" (read with host::ReadPlayers).
struct ScriptPlayers {
  std::string names;
  int line = 0;
};
std::optional<ScriptPlayers> ScriptPlayersOf(std::string_view text);
// The line that names the players, as recordings write it.
std::string PlayersTagLine(std::string_view names);

// Why a script cannot be played: the line at fault and what is wrong there,
// which a host says after its own way of naming the script ("FILE:LINE: ").
struct ScriptFault {
  int line = 0;
  std::string what;
  bool otherCourse = false;  // made on another course (WrongCourse)
};
// The script in `text`, to be played on the course `hash` (named `name`):
// one that names another course is refused before its keys are read. Nothing,
// and the first fault in `fault`, when it cannot be played.
std::optional<KeyScript> ScriptForCourse(std::string_view text, std::string_view hash, std::string_view name,
                                         std::optional<ScriptFault>& fault);

// A key's name in key scripts, after any ctrl+, alt+ or shift+: "Left",
// "F1", "A", "2", "[", "Break", "Pad8". Scripts take any case.
std::string_view ScriptKeyName(PcKey key);

// The longest delay a script may ask for, in milliseconds.
inline constexpr int kMaxDelayMs = 1'000'000'000;

// A key script is a text of keys; anything far longer than a game could use
// (a device that never ends, the wrong file) is refused, in every host,
// before it fills the memory.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

}  // namespace host
