// Players' names as people write them: each list gets its players or one
// clear reason.
#include <gtest/gtest.h>

#include "host/scores/players.h"

namespace {

TEST(ReadPlayers, TakesOneToFourNames) {
  struct Case {
    const char* text;
    std::vector<std::string> utf8;
  };
  // Blanks around a name are dropped, and so are quotes around the whole list or around one name,
  // but a quote or apostrophe inside a name stays. 1234567890 has exactly the ten characters
  // allowed.
  for (const Case& c : {Case{"Ann,Bo,Cy", {"Ann", "Bo", "Cy"}}, Case{"  Ann ,  Bo  ", {"Ann", "Bo"}},
                        Case{"\"Ann, Bo\"", {"Ann", "Bo"}}, Case{"\"Ann\", \"Bo B\"", {"Ann", "Bo B"}},
                        Case{"Åsa,Örjan", {"Åsa", "Örjan"}}, Case{"Solo", {"Solo"}},
                        Case{"A\"B,C'D", {"A\"B", "C'D"}}, Case{"1234567890,W", {"1234567890", "W"}},
                        Case{"Ann,Bo,Cy,Di", {"Ann", "Bo", "Cy", "Di"}}}) {
    SCOPED_TRACE(c.text);
    const auto read = host::ReadPlayers(c.text);
    // ReadPlayers returns either Players or a std::string with the reason. std::get throws on the
    // kind not held, so the kind is settled first, and the reason is fetched only for a failure
    // message.
    ASSERT_TRUE(std::holds_alternative<host::Players>(read)) << std::get<std::string>(read);
    const auto& players = std::get<host::Players>(read);
    EXPECT_EQ(players.utf8, c.utf8);
    EXPECT_EQ(players.Several(), c.utf8.size() > 1);
    EXPECT_EQ(std::get<host::Players>(host::ReadPlayers(host::PlayersText(players))).utf8, c.utf8);  // read back
  }
  // Å takes two bytes in UTF-8 but the single byte 0x8F in code page 437, so this name is three
  // bytes long.
  EXPECT_EQ(std::get<host::Players>(host::ReadPlayers("Åsa,Bo")).cp437[0], "\x8f" "sa");
}

TEST(ReadPlayers, RefusesWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Bartholomew has eleven characters, one over the limit. In Zoë€ the ë passes, because code page
  // 437 has it, so the reason names only the euro sign. A comma at the end opens a second, empty
  // name.
  for (const Case& c : {Case{"", "no player's name is given"}, Case{" \"\" ", "no player's name is given"},
                        Case{"Ann,,Bo", "player 2 has no name"}, Case{"Ann,", "player 2 has no name"},
                        Case{"A,B,C,D,E", "at most 4 players can play a round"},
                        Case{"Ann,Bartholomew", "player 2's name \"Bartholomew\" is longer than the board's 10 characters"},
                        Case{"Ann,Zoë€", "player 2's name has a character the board cannot show (€)"},
                        Case{"Ann\tB\x01", "player 1's name has a character the board cannot show"},
                        Case{"\xff\xfe", "player 1's name is not valid UTF-8"},
                        Case{"Ann,Bo,Ann", "two players are called \"Ann\""}}) {
    SCOPED_TRACE(c.text);
    const auto read = host::ReadPlayers(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), c.reason);
  }
}

}  // namespace
