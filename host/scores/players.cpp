/*
 * Turns a comma-separated line of names into a checked player list, and a list back into such a
 * line. Reading goes name by name from the left and stops at the first fault, returning its reason
 * in place of the list. An accepted name is stored twice, as UTF-8 and as code page 437 bytes, at
 * the same index in both vectors.
 */
#include "host/scores/players.h"

#include <algorithm>

#include "host/dos/cp437.h"
#include "host/dos/utf8.h"

namespace host {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Without the double quotes around it, when they are the only ones.
std::string_view Unquoted(std::string_view s) {
  s = Trimmed(s);
  // A quote further in leaves the text as it is: the list "Ann","Bo" keeps its quotes here and
  // loses them name by name, while "Ann,Bo" loses them at once.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"' && s.substr(1, s.size() - 2).find('"') == s.npos)
    s = Trimmed(s.substr(1, s.size() - 2));
  return s;
}

}  // namespace

std::variant<Players, std::string> ReadPlayers(std::string_view text) {
  text = Unquoted(text);
  if (text.empty()) return std::string("no player's name is given");
  Players players;
  std::size_t start = 0;
  for (int number = 1;; ++number) {
    const std::size_t comma = text.find(',', start);
    const std::string_view name = Unquoted(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    const std::string which = "player " + std::to_string(number);
    // Comes before the empty-name test, so a fifth entry gets this message even when it is blank.
    if (number > kMostPlayers) return "at most " + std::to_string(kMostPlayers) + " players can play a round";
    if (name.empty()) return which + " has no name";
    std::string cp437;
    for (std::size_t i = 0; i < name.size();) {
      const auto c = NextUtf8(name, i);
      if (!c) return which + "'s name is not valid UTF-8";
      const auto code = Cp437FromUnicode(*c);
      if (!code || *code < 32 || *code == 127) {
        std::string shown;
        if (*c >= 32 && *c != 127) AppendUtf8(shown, *c);
        return which + "'s name has a character the board cannot show" + (shown.empty() ? "" : " (" + shown + ")");
      }
      cp437 += static_cast<char>(*code);
    }
    // Counts code page bytes, one per character, so an accented letter that takes two bytes in
    // UTF-8 counts once.
    if (static_cast<int>(cp437.size()) > kLongestName)
      return which + "'s name \"" + std::string(name) + "\" is longer than the board's " + std::to_string(kLongestName) +
             " characters";
    if (std::find(players.utf8.begin(), players.utf8.end(), name) != players.utf8.end())
      return "two players are called \"" + std::string(name) + "\"";
    players.utf8.emplace_back(name);
    players.cp437.push_back(std::move(cp437));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return players;
}

std::string PlayersText(const Players& players) {
  std::string text;
  for (const std::string& name : players.utf8) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace host
