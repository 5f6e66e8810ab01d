// The round's card beside the picture or over it: where it goes, in which
// form, and what its lines say.
#include <gtest/gtest.h>

#include "backends/window/card.h"

namespace {

using host::Language;
using window::CardLines;

// Builds scorecards from stroke events and checks the lines CardLines makes of them, wide and
// narrow, then where LayCardInBar and LayCardOver put the finished card. TwoHolesPlayed gives the
// card that the one-player tests share: hole 1 holed in one stroke and one stroke at hole 2, which
// is still open, so the total is 2.
host::Scorecard TwoHolesPlayed() {
  host::Scorecard card("Back Nine");
  platform::StrokeEvent e;
  e.hole = 1, e.holed = true;
  card.Stroke(e);
  e.hole = 2, e.holed = false;
  card.Stroke(e);
  return card;
}

std::vector<std::string> Texts(const std::vector<window::InkedLine>& lines) {
  std::vector<std::string> texts;
  for (const auto& l : lines) {
    // Each character has its own ink; checked here so that the tests comparing texts check it too.
    EXPECT_EQ(l.ink.size(), l.cp437.size());
    texts.push_back(l.cp437);
  }
  return texts;
}

TEST(Card, LinesWideAndNarrow) {
  const host::Scorecard card = TwoHolesPlayed();
  EXPECT_EQ(Texts(CardLines(card, Language::kEnglish, true)),
            (std::vector<std::string>{"Back Nine", "Hole   1  2  3  4  5  6  7  8  9  Total",
                                      "       1  1  .  .  .  .  .  .  .      2"}));
  const auto narrow = Texts(CardLines(card, Language::kSwedish, false));
  // One line above the heading, the heading, nine holes and the total: 1 + 1 + 9 + 1 = 12. A wrong
  // count ends the test before the fixed indexes below are read.
  ASSERT_EQ(narrow.size(), 12u);
  EXPECT_EQ(narrow[1], "Bana    Slag");
  EXPECT_EQ(narrow[3], "> 2        1");  // the hole being played
  EXPECT_EQ(narrow[11], "Totalt     2");
  for (const auto& l : narrow) EXPECT_LE(l.size(), 12u) << l;
}

TEST(Card, TheRoundsEndStaysSaid) {
  host::Scorecard card = TwoHolesPlayed();
  // The 100 is the round's own count, not the card's 2 strokes, and comes back in the last line.
  card.Round({100, false, 40});
  const auto wide = Texts(CardLines(card, Language::kEnglish, true));
  EXPECT_EQ(wide.back(), "100 strokes; the tenth best is 40");
}

TEST(Card, ARowAPlayerInAGameForSeveral) {
  host::Scorecard card("Original");
  card.Players({"Ann", "Bartholomew"});
  platform::StrokeEvent e;
  // Players count from 1, so this stroke is Ann's, and as she holed out the turn passes to
  // Bartholomew.
  e.hole = 1, e.holed = true, e.player = 1;
  card.Stroke(e);
  const auto wide = Texts(CardLines(card, Language::kEnglish, true));
  ASSERT_EQ(wide.size(), 4u);
  EXPECT_EQ(wide[2], "Ann           1  .  .  .  .  .  .  .  .      1");
  EXPECT_EQ(wide[3], "Bartholomew   .  .  .  .  .  .  .  .  .      0");
  const auto lines = CardLines(card, Language::kEnglish, true);
  EXPECT_EQ(lines[3].ink.front(), window::kCyan);  // Bartholomew is at the ring
  const auto narrow = Texts(CardLines(card, Language::kEnglish, false));
  // Three characters a column and a space between, 3 + 1 + 3 + 1 + 3 = 11, so Bartholomew is cut
  // to Bar.
  EXPECT_EQ(narrow[1], "Hol Ann Bar");
  EXPECT_EQ(narrow[2], "> 1   1   .");
  for (const auto& l : narrow) EXPECT_LE(l.size(), 11u) << l;
}

TEST(Card, GoesWhereABarHoldsIt) {
  const host::Scorecard card = TwoHolesPlayed();
  struct Case {
    const char* name;
    host::Size output;
    host::Rect picture;
    bool shown;
    bool right;  // in the right-hand bar, else the top one
  };
  // The bars follow from the numbers: 1920 - 1440 leaves 240 a side; 1340 - 1280 leaves 30 a side,
  // too little for the card; 1600 - 960 leaves 320 above.
  for (const Case& c : {Case{"full HD: the right bar", {1920, 1080}, {240, 0, 1440, 1080}, true, true},
                        Case{"a window of the picture's shape: none", {1280, 960}, {0, 0, 1280, 960}, false, false},
                        Case{"a bar too narrow: none", {1340, 960}, {30, 0, 1280, 960}, false, false},
                        Case{"a tall screen: the top bar", {1280, 1600}, {0, 320, 1280, 960}, true, false}}) {
    SCOPED_TRACE(c.name);
    const auto laid = window::LayCardInBar(card, Language::kEnglish, c.output, c.picture);
    ASSERT_EQ(laid.has_value(), c.shown);
    if (!laid) continue;
    const host::Rect& r = laid->place;
    EXPECT_EQ(laid->argb.size(), static_cast<std::size_t>(r.w) * r.h);
    EXPECT_GE(r.x, c.right ? c.picture.x + c.picture.w : 0);
    EXPECT_LE(r.x + r.w, c.output.w);
    EXPECT_LE(r.y + r.h, c.right ? c.output.h : c.picture.y);  // never over the picture
  }
}

TEST(Card, OverThePictureWithinIt) {
  const host::Scorecard card = TwoHolesPlayed();
  // LayCardOver has no way to answer "none", so the card must fit the small 640x480 picture as
  // well as the large one.
  for (const host::Rect picture : {host::Rect{240, 0, 1440, 1080}, host::Rect{0, 0, 640, 480}}) {
    const window::Caption c = window::LayCardOver(card, Language::kEnglish, picture);
    EXPECT_GE(c.place.x, picture.x);
    EXPECT_GE(c.place.y, picture.y);
    EXPECT_LE(c.place.x + c.place.w, picture.x + picture.w);
    EXPECT_LE(c.place.y + c.place.h, picture.y + picture.h);
  }
}

}  // namespace
