// The round as a player follows it beside the picture: strokes per hole so
// far, the hole being played, the total, and a word at the moments that
// matter (a ball in the cup, the round's end). Built only from what the game
// tells its event sink and at its key tests, so every host shows the same
// card; none of it is ever drawn into the game's picture.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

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

  explicit Scorecard(std::string course = {}) : course_(std::move(course)) {}

  // The course's name, as its file gives it (UTF-8).
  void SetCourse(std::string name) { course_ = std::move(name); }
  const std::string& Course() const { return course_; }

  // The game's events. A stroke of a round that is over starts a new card.
  void Stroke(const platform::StrokeEvent& e) override;
  void Round(const platform::RoundEvent& e) override;
  // What the game said it is doing: aiming again after the board starts a
  // new card, so that the old one stays up while the board does.
  void Phase(platform::Phase phase);

  // Strokes played on each hole (index 0 for hole 1); 0 for a hole not begun.
  const std::array<int, kHoles>& Strokes() const { return strokes_; }
  // Was the ball holed there?
  bool Holed(int hole) const { return hole >= 1 && hole <= kHoles && holed_[hole - 1]; }
  // The hole being played (1 to 9), or 0 once the round is over.
  int Hole() const { return over_ ? 0 : hole_; }
  // Strokes so far; once the round is over, the total the board received
  // (100 for a round given up).
  int Total() const;
  bool Over() const { return over_; }
  bool GaveUp() const { return gaveUp_; }
  // Once over: did the total get a place, and what was the tenth best?
  bool Qualified() const { return qualified_; }
  int TenthBest() const { return tenthBest_; }

  // A new word since the last call, in `language`: the moment of holing
  // ("In the cup: hole 3 in 4 strokes", "Hole in one!") or the round's end
  // ("100 strokes; the tenth best is 40"). Nothing when nothing happened.
  std::optional<std::string> TakeNote(Language language);
  // The word that stands now (the last note), for a host that redraws.
  std::string Note(Language language) const;

 private:
  enum class Said { kNothing, kHoled, kRound };
  void Clear();

  std::string course_;
  std::array<int, kHoles> strokes_{};
  std::array<bool, kHoles> holed_{};
  int hole_ = 1;
  int lastHole_ = 0, lastStrokes_ = 0;  // of the last ball holed
  bool over_ = false, gaveUp_ = false, qualified_ = false;
  int total_ = 0, tenthBest_ = 0;
  Said said_ = Said::kNothing;
  bool fresh_ = false;  // a note not yet taken
};

// The words themselves, for the hosts' own use and tests.
std::string HoledWords(int hole, int strokes, Language language);
std::string RoundWords(int total, bool qualified, int tenthBest, Language language);
// "Hole", "Strokes", "Total" as the card's labels say them.
std::string_view HoleWord(Language language);
std::string_view StrokesWord(Language language);
std::string_view TotalWord(Language language);

// The card as JSON for the page: {"course":…,"strokes":[3,4,0,…],
// "holed":[true,…],"hole":H,"total":T,"over":B,"gaveUp":B,"qualified":B,
// "tenthBest":N,"note":"…"}.
std::string ScorecardJson(const Scorecard& card, Language language);

}  // namespace host
