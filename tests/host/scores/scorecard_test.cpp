// The card of a round, from the game's own events: the perfect round's log
// as the golden run wrote it, and a round given up.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/scores/scorecard.h"

namespace {

using host::Language;
using host::Scorecard;

platform::StrokeEvent Played(int hole, int stroke, bool holed) {
  platform::StrokeEvent e;
  e.hole = hole, e.stroke = stroke, e.holed = holed;
  return e;
}

// The golden perfect round, fed to a card as the game fed it to the log.
TEST(Scorecard, FollowsThePerfectRoundHoleByHole) {
  std::ifstream in(std::string(MINIBANA_SOURCE_DIR) + "/tests/scripts/full_round.log.jsonl");
  ASSERT_TRUE(in);
  Scorecard card("Qo-MINIBANA");
  std::array<int, 9> expected{};
  std::vector<std::string> notes;
  int total = -1;
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    if (j["event"] == "stroke") {
      ASSERT_EQ(card.Hole(), j["hole"].get<int>()) << line;  // the hole is marked before its first stroke
      card.Stroke(Played(j["hole"], j["stroke"], j["holed"]));
      ++expected[j["hole"].get<int>() - 1];
      if (auto note = card.TakeNote(Language::kEnglish)) notes.push_back(*note);
    } else if (j["event"] == "round") {
      total = j["total"];
      card.Round({total, j["qualified"], 40});
    }
  }
  EXPECT_EQ(card.Strokes(), expected);
  for (int h = 1; h <= 9; ++h) EXPECT_TRUE(card.Holed(h)) << h;
  EXPECT_TRUE(card.Over());
  EXPECT_FALSE(card.GaveUp());
  EXPECT_EQ(card.Hole(), 0);
  EXPECT_EQ(card.Total(), total);
  ASSERT_EQ(notes.size(), 9u);  // one word a hole
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const int n = expected[i];
    EXPECT_EQ(notes[i], n == 1 ? "Hole in one!" : host::HoledWords(static_cast<int>(i) + 1, n, Language::kEnglish));
  }
  EXPECT_EQ(card.TakeNote(Language::kEnglish), std::to_string(total) + " strokes: a place on the board");
  EXPECT_EQ(card.TakeNote(Language::kEnglish), std::nullopt);  // said once
}

TEST(Scorecard, ARoundGivenUpKeepsItsHolesAndEndsAtAHundred) {
  Scorecard card;
  card.Stroke(Played(1, 1, false));
  card.Stroke(Played(1, 2, false));
  card.Stroke(Played(1, 3, true));
  EXPECT_EQ(card.TakeNote(Language::kEnglish), "In the cup: hole 1 in 3 strokes");
  EXPECT_EQ(card.Hole(), 2);
  card.Stroke(Played(2, 4, false));
  // Esc at the aim: the one roll that still follows is on hole 11, stroke 100,
  // and may even drop; it is no hole's stroke and says nothing.
  card.Stroke(Played(11, 100, true));
  EXPECT_EQ(card.TakeNote(Language::kEnglish), std::nullopt);
  EXPECT_EQ(card.Total(), 4);
  card.Round({100, false, 40});
  EXPECT_TRUE(card.GaveUp());
  EXPECT_EQ(card.Total(), 100);
  EXPECT_EQ(card.Hole(), 0);
  EXPECT_EQ((std::array<int, 9>{3, 1, 0, 0, 0, 0, 0, 0, 0}), card.Strokes());
  EXPECT_FALSE(card.Holed(2));
  EXPECT_EQ(card.TakeNote(Language::kEnglish), "100 strokes; the tenth best is 40");
  EXPECT_EQ(card.Note(Language::kSwedish), "100 slag; tionde bästa är 40");

  // The card stays up on the board and through its key; the next aim starts
  // a fresh one.
  card.Phase(platform::Phase::kBoard);
  EXPECT_TRUE(card.Over());
  card.Phase(platform::Phase::kAim);
  EXPECT_FALSE(card.Over());
  EXPECT_EQ(card.Hole(), 1);
  EXPECT_EQ(card.Total(), 0);
  EXPECT_EQ(card.Note(Language::kEnglish), "");
}

// Three players, one giving up on hole 4, from the golden run's log: before
// every stroke the card has the right player at the ring on the right hole.
TEST(Scorecard, ARowAPlayerAndWhoIsAtTheRing) {
  std::ifstream in(std::string(MINIBANA_SOURCE_DIR) + "/tests/scripts/three_players.log.jsonl");
  ASSERT_TRUE(in);
  Scorecard card;
  std::vector<std::array<int, 9>> expected(3);
  std::vector<std::string> notes;
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    if (j["event"] == "players") {
      std::vector<std::string> names;
      for (const auto& n : j["names"]) names.push_back(n);
      card.Players(names);
      EXPECT_EQ(card.TurnWords(Language::kEnglish), "Ann to play");
    } else if (j["event"] == "stroke") {
      const int player = j["player"], hole = j["hole"];
      EXPECT_EQ(card.AtRing(), player) << line;
      if (hole <= 9) {
        EXPECT_EQ(card.Hole(), hole) << line;
        ++expected[static_cast<std::size_t>(player - 1)][static_cast<std::size_t>(hole - 1)];
      }
      platform::StrokeEvent e = Played(hole, j["stroke"], j["holed"]);
      e.player = player;
      card.Stroke(e);
      if (auto note = card.TakeNote(Language::kEnglish)) notes.push_back(*note);
    } else if (j["event"] == "round") {
      card.Round({j["total"], j["qualified"], 40, j["player"]});
      notes.push_back(*card.TakeNote(Language::kEnglish));
    }
  }
  ASSERT_EQ(card.Rows().size(), 3u);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(card.Strokes(p), expected[static_cast<std::size_t>(p - 1)]) << p;
  EXPECT_EQ(card.Rows()[2].name, "Cy");
  EXPECT_TRUE(card.GaveUp(3));
  EXPECT_FALSE(card.GaveUp(1));
  EXPECT_EQ(card.Total(3), 100);
  EXPECT_EQ(card.Total(1), 11);
  EXPECT_TRUE(card.Over());
  EXPECT_EQ(notes.front(), "Ann: Hole in one!");
  EXPECT_EQ(notes.back(), "Cy: 100 strokes; the tenth best is 40");
  const auto j = nlohmann::json::parse(host::ScorecardJson(card, Language::kEnglish));
  EXPECT_EQ(j["players"].size(), 3u);
  EXPECT_EQ(j["players"][2]["gaveUp"], true);
  EXPECT_EQ(j["players"][1]["name"], "Bo");
  // The next round keeps the names on a fresh card.
  card.Phase(platform::Phase::kAim);
  EXPECT_EQ(card.Rows()[1].name, "Bo");
  EXPECT_EQ(card.Total(2), 0);
  EXPECT_EQ(card.AtRing(), 1);
}

TEST(Scorecard, WordsInTheSystemsLanguage) {
  struct Case {
    const char* locale;
    Language language;
  };
  for (const Case& c : {Case{"sv_SE.UTF-8", Language::kSwedish}, Case{"sv-SE", Language::kSwedish}, Case{"sv", Language::kSwedish},
                        Case{"SV_FI", Language::kSwedish}, Case{"en_US.UTF-8", Language::kEnglish}, Case{"C", Language::kEnglish},
                        Case{"", Language::kEnglish}, Case{"svx", Language::kEnglish}})
    EXPECT_EQ(host::LanguageOf(c.locale), c.language) << c.locale;
  EXPECT_EQ(host::HoledWords(3, 4, Language::kSwedish), "I hålet: bana 3 på 4 slag");
  EXPECT_EQ(host::HoledWords(7, 1, Language::kSwedish), "Hole in one!");
}

TEST(Scorecard, JsonForThePage) {
  Scorecard card("Back \"Nine\"");
  card.Stroke(Played(1, 1, false));
  const auto j = nlohmann::json::parse(host::ScorecardJson(card, Language::kEnglish));
  EXPECT_EQ(j["course"], "Back \"Nine\"");
  EXPECT_EQ(j["strokes"], nlohmann::json({1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(j["holed"][0], false);
  EXPECT_EQ(j["hole"], 1);
  EXPECT_EQ(j["total"], 1);
  EXPECT_EQ(j["over"], false);
  EXPECT_EQ(j["note"], "");
}

}  // namespace
