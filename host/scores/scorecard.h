// The round as a player follows it beside the picture: strokes per hole so
// far, the hole being played, the total, and a word at the moments that
// matter (a ball in the cup, the round's end). Built only from what the game
// tells its event sink and at its key tests, so every host shows the same
// card; none of it is ever drawn into the game's picture.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"
#include "platform/phase.h"

namespace host {

// The words around the picture: English, or Swedish where the system speaks it.
enum class Language { kEnglish, kSwedish };
// From a locale as the system names it ("sv_SE.UTF-8", "sv-SE", "sv"; LANG,
// LC_ALL or a browser's language): Swedish for "sv", English otherwise.
Language LanguageOf(std::string_view locale);

class Scorecard : public platform::EventSink {
 public:
  static constexpr int kHoles = 9;

  // One player's line of the card.
  struct Row {
    std::string name;  // UTF-8; empty for the one player of a game for one
    std::array<int, kHoles> strokes{};  // strokes played on each hole; 0 for one not begun
    std::array<bool, kHoles> holed{};
    bool gaveUp = false;
    std::optional<platform::RoundEvent> round;  // once the total went to the board
    // Strokes so far; once handed to the board, its total (100 given up).
    int Total() const;
  };

  explicit Scorecard(std::string course = {}) : course_(std::move(course)) {}

  // The course's name, as its file gives it (UTF-8).
  const std::string& Course() const { return course_; }

  // The game's events. The players of a game for several give the card a
  // row each; a stroke of a round that is over starts a new card.
  void Players(const std::vector<std::string>& cp437Names) override;
  void Stroke(const platform::StrokeEvent& e) override;
  void Round(const platform::RoundEvent& e) override;
  // What the game said it is doing: aiming again after the board starts a
  // new card, so that the old one stays up while the board does.
  void Phase(platform::Phase phase);

  // One row a player, in turn order; one row for a game for one.
  const std::vector<Row>& Rows() const { return rows_; }
  bool Several() const { return rows_.size() > 1; }
  // Who is at the ring (1 on) and the hole being played (1 to 9); 0 for
  // both once the round is over.
  int AtRing() const { return over_ ? 0 : atRing_; }
  int Hole() const { return over_ ? 0 : hole_; }
  bool Over() const { return over_; }

  // The row of `player` (1 on), by default the first: a game for one's.
  const std::array<int, kHoles>& Strokes(int player = 1) const { return RowOf(player).strokes; }
  bool Holed(int hole, int player = 1) const {
    return hole >= 1 && hole <= kHoles && RowOf(player).holed[static_cast<std::size_t>(hole - 1)];
  }
  int Total(int player = 1) const { return RowOf(player).Total(); }
  bool GaveUp(int player = 1) const { return RowOf(player).gaveUp; }
  // Once over: the tenth best the total had to beat.
  int TenthBest(int player = 1) const { return RowOf(player).round ? RowOf(player).round->tenthBest : 0; }

  // A new word since the last call, in `language`: the moment of holing
  // ("In the cup: hole 3 in 4 strokes", "Hole in one!") or the round's end
  // ("100 strokes; the tenth best is 40"), after the player's name in a
  // game for several ("Ann: Hole in one!"). Nothing when nothing happened.
  std::optional<std::string> TakeNote(Language language);
  // The word that stands now (the last note), for a host that redraws.
  std::string Note(Language language) const;
  // Whose turn it is, for a game for several ("Ann to play"); empty for one.
  std::string TurnWords(Language language) const;

 private:
  enum class Said { kNothing, kHoled, kRound };
  void Clear();
  const Row& RowOf(int player) const {
    return rows_[static_cast<std::size_t>(player >= 1 && player <= static_cast<int>(rows_.size()) ? player - 1 : 0)];
  }
  // `player` is done with the hole: the next at the ring.
  void TurnOver(int player);
  std::string Named(int player, std::string words) const;

  std::string course_;
  std::vector<Row> rows_ = std::vector<Row>(1);
  int hole_ = 1, atRing_ = 1;
  bool over_ = false;
  Said said_ = Said::kNothing;
  int saidBy_ = 1;                      // whose the last word is
  int lastHole_ = 0, lastStrokes_ = 0;  // of the last ball holed
  bool fresh_ = false;                  // a note not yet taken
};

// The game's events to a host's own sink (its log) and to the card, which
// `changed` is told of after each event (a host shows the card anew at its
// next chance, never inside the game's call).
class CardEvents final : public platform::EventSink {
 public:
  CardEvents(platform::EventSink& next, Scorecard& card, std::function<void()> changed)
      : next_(next), card_(card), changed_(std::move(changed)) {}
  void Players(const std::vector<std::string>& names) override;
  void Stroke(const platform::StrokeEvent& e) override;
  void Round(const platform::RoundEvent& e) override;
  // The phase the game told, to the card: aiming after the board starts a
  // new one, and `changed` is told.
  void Phase(platform::Phase phase);

 private:
  platform::EventSink& next_;
  Scorecard& card_;
  std::function<void()> changed_;
};

// The words themselves, for the hosts' own use and tests.
std::string HoledWords(int hole, int strokes, Language language);
std::string RoundWords(int total, bool qualified, int tenthBest, Language language);
std::string TurnWords(std::string_view name, Language language);
// "Hole", "Strokes", "Total" as the card's labels say them.
std::string_view HoleWord(Language language);
std::string_view StrokesWord(Language language);
std::string_view TotalWord(Language language);

// The card as JSON for the page: {"course":…,"strokes":[3,4,0,…],
// "holed":[true,…],"hole":H,"total":T,"over":B,"gaveUp":B,"qualified":B,
// "tenthBest":N,"note":"…","atRing":P,"turn":"…","players":[{"name":…,
// "strokes":[…],"holed":[…],"total":T,"gaveUp":B,"qualified":B},…]}: the
// fields before "atRing" those of the first row.
std::string ScorecardJson(const Scorecard& card, Language language);

}  // namespace host
