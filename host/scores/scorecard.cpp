#include "host/scores/scorecard.h"

#include <algorithm>
#include <numeric>

#include "host/log/json_writer.h"

namespace host {

Language LanguageOf(std::string_view locale) {
  const bool swedish = locale.size() >= 2 && (locale[0] == 's' || locale[0] == 'S') && (locale[1] == 'v' || locale[1] == 'V') &&
                       (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.' || locale[2] == '@');
  return swedish ? Language::kSwedish : Language::kEnglish;
}

void Scorecard::Clear() {
  strokes_ = {};
  holed_ = {};
  hole_ = 1;
  over_ = gaveUp_ = qualified_ = false;
  total_ = tenthBest_ = 0;
  said_ = Said::kNothing;
  fresh_ = false;
}

void Scorecard::Stroke(const platform::StrokeEvent& e) {
  if (over_) Clear();
  // The roll that follows an Esc at the aim is played on hole 11: it counts
  // for no hole, and the round's end tells the rest.
  if (e.hole < 1 || e.hole > kHoles) return;
  hole_ = e.hole;
  ++strokes_[e.hole - 1];
  if (e.holed) {
    holed_[e.hole - 1] = true;
    lastHole_ = e.hole;
    lastStrokes_ = strokes_[e.hole - 1];
    hole_ = std::min(e.hole + 1, kHoles);
    said_ = Said::kHoled;
    fresh_ = true;
  }
}

void Scorecard::Round(const platform::RoundEvent& e) {
  over_ = true;
  total_ = e.total;
  qualified_ = e.qualified;
  tenthBest_ = e.tenthBest;
  gaveUp_ = std::count(holed_.begin(), holed_.end(), true) < kHoles;
  said_ = Said::kRound;
  fresh_ = true;
}

void Scorecard::Phase(platform::Phase phase) {
  if (over_ && phase == platform::Phase::kAim) Clear();
}

int Scorecard::Total() const { return over_ ? total_ : std::accumulate(strokes_.begin(), strokes_.end(), 0); }

std::optional<std::string> Scorecard::TakeNote(Language language) {
  if (!fresh_) return std::nullopt;
  fresh_ = false;
  return Note(language);
}

std::string Scorecard::Note(Language language) const {
  switch (said_) {
    case Said::kHoled: return HoledWords(lastHole_, lastStrokes_, language);
    case Said::kRound: return RoundWords(total_, qualified_, tenthBest_, language);
    case Said::kNothing: break;
  }
  return {};
}

std::string HoledWords(int hole, int strokes, Language language) {
  if (strokes == 1) return "Hole in one!";
  const std::string h = std::to_string(hole), n = std::to_string(strokes);
  if (language == Language::kSwedish) return "I hålet: bana " + h + " på " + n + " slag";
  return "In the cup: hole " + h + " in " + n + " strokes";
}

std::string RoundWords(int total, bool qualified, int tenthBest, Language language) {
  const std::string n = std::to_string(total), tenth = std::to_string(tenthBest);
  const bool sv = language == Language::kSwedish;
  if (qualified) return n + (sv ? " slag: en plats på listan" : " strokes: a place on the board");
  return n + (sv ? " slag; tionde bästa är " : " strokes; the tenth best is ") + tenth;
}

std::string_view HoleWord(Language language) { return language == Language::kSwedish ? "Bana" : "Hole"; }
std::string_view StrokesWord(Language language) { return language == Language::kSwedish ? "Slag" : "Strokes"; }
std::string_view TotalWord(Language language) { return language == Language::kSwedish ? "Totalt" : "Total"; }

std::string ScorecardJson(const Scorecard& card, Language language) {
  JsonWriter j;
  j.BeginObject().Key("course").String(card.Course()).Key("strokes").BeginArray();
  for (int n : card.Strokes()) j.Int(n);
  j.EndArray().Key("holed").BeginArray();
  for (int h = 1; h <= Scorecard::kHoles; ++h) j.Bool(card.Holed(h));
  j.EndArray();
  j.Key("hole").Int(card.Hole()).Key("total").Int(card.Total()).Key("over").Bool(card.Over());
  j.Key("gaveUp").Bool(card.GaveUp()).Key("qualified").Bool(card.Qualified()).Key("tenthBest").Int(card.TenthBest());
  j.Key("note").String(card.Note(language));
  return j.EndObject().Text();
}

}  // namespace host
