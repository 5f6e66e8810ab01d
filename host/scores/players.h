// The players of a round for several, as a person writes them: names
// separated by commas (`--players "Ann,Bo,Cy"`, a settings line, a key
// script's `# players:` line, the page's Players control). Names are
// input: every list gets either its players or one clear reason why not.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

inline constexpr int kMostPlayers = 4;
inline constexpr int kLongestName = 10;  // what the board keeps of a name

struct Players {
  std::vector<std::string> utf8;   // as written, for the page, the title and the log
  std::vector<std::string> cp437;  // as the game's board keeps them
  bool Several() const { return utf8.size() > 1; }
};

// The list read: names trimmed of spaces, a name (or the whole list) in
// double quotes taken without them (quotes elsewhere are characters). Refused, with the reason in English:
// no name at all, an empty name between commas, more than kMostPlayers, a
// name longer than kLongestName characters, a character the old code page
// lacks or a control character, invalid UTF-8, the same name twice.
std::variant<Players, std::string> ReadPlayers(std::string_view text);

// The list as ReadPlayers reads it back: "Ann, Bo, Cy".
std::string PlayersText(const Players& players);

}  // namespace host
