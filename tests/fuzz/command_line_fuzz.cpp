// The two texts a player hands the program: the command line and a key
// script. The first byte picks which one the rest of the input is. Neither
// may end the process, and what they print stays short.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/cli.h"
#include "host/scores/players.h"
#include "host/script/key_script.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// The players a script names must be read as the rules say, or refused
// with a reason.
void ScriptPlayers(std::string_view text) {
  const auto tag = host::ScriptPlayersOf(text);
  if (!tag) return;
  const auto read = host::ReadPlayers(tag->names);
  if (const auto* why = std::get_if<std::string>(&read)) {
    if (why->empty()) Fail("players refused without a reason");
    return;
  }
  const auto& players = std::get<host::Players>(read);
  if (players.utf8.empty() || players.utf8.size() > host::kMostPlayers || players.cp437.size() != players.utf8.size())
    Fail(std::to_string(players.utf8.size()) + " players");
  for (const std::string& name : players.cp437) {
    if (name.empty() || name.size() > host::kLongestName) Fail("a name of " + std::to_string(name.size()) + " characters");
    for (unsigned char c : name)
      if (c < 32 || c == 127) Fail("a control code in a name");
    if (std::count(players.cp437.begin(), players.cp437.end(), name) != 1) Fail("two players of one name");
  }
}

void KeyScriptText(std::string_view text) {
  using namespace host;
  ScriptPlayers(text);
  KeyScript script;
  try {
    script = ParseKeyScript(text);
  } catch (const KeyScriptError& e) {
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (e.line() < 1 || e.line() > lines) Fail("a key script error names line " + std::to_string(e.line()));
    return;
  }
  for (const auto& item : script) {
    if (const auto* key = std::get_if<ScriptKey>(&item)) {
      // One press is one code, or 0 and a scan code.
      if (key->codes.empty() || key->codes.size() > 2 || (key->codes.size() == 2 && key->codes[0] != 0))
        Fail("a key of " + std::to_string(key->codes.size()) + " codes");
      if (key->afterMs && (*key->afterMs < 0 || *key->afterMs > kMaxDelayMs)) Fail("a delay out of range");
    } else if (std::get<ScriptSnap>(item).path.empty()) {
      Fail("a snapshot without a file name");
    }
  }
}

// Arguments are separated by NUL bytes, as the kernel hands them over.
void CommandLine(std::string_view text) {
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start <= text.size() && args.size() < 64) {
    std::size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::ostringstream out, err;
  const app::CommandLine cl = app::ParseCommandLine(args, out, err);
  // --help is the longest thing it prints; a fault repeats at most an argument or two.
  const std::size_t printed = out.str().size() + err.str().size();
  if (printed > 8192 + 2 * text.size()) Fail("the command line printed " + std::to_string(printed) + " bytes");
  if (!cl.options) {
    if (cl.exitStatus != 0 && err.str().empty()) Fail("a refused command line without a message");
    return;
  }
  const host::RunOptions& o = *cl.options;
  if (cl.exitStatus != 0) Fail("options to run with a failure status");
  if (!(o.maxGameTimeSeconds > 0)) Fail("a run without a positive game time limit");
  if (o.host == host::Host::kHeadless && o.keysPath.empty()) Fail("a headless run without a key script");
  if (o.scoresPath.empty()) Fail("a run without a score file");
  if (o.scale < 0 || o.scale > 16 || o.volume < 0 || o.volume > 100) Fail("scale or volume out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1)
    CommandLine(rest);
  else
    KeyScriptText(rest);
  return 0;
}
