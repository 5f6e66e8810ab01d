/*
 * Keeps the card of a round from the game's events and words it in English or Swedish, as short
 * notes and as JSON. CardEvents hands an event to the host's own sink, then to the card, then
 * calls changed_. Stroke counts into the player's row and passes the turn on when the ball is
 * holed. Round marks the card over, and it stays readable until the next aim, stroke or list of
 * players clears it. Events store numbers and the kind of the last word; the text is made when a
 * host asks for it.
 */
#include "host/scores/scorecard.h"

#include <algorithm>
#include <numeric>

#include "host/dos/cp437.h"
#include "host/log/json_writer.h"

namespace host {

// The character after "sv" must end the language part, so "sv-SE" is Swedish and "svx" is English.
// The size test comes before locale[2] is read.
Language LanguageOf(std::string_view locale) {
  const bool swedish = locale.size() >= 2 && (locale[0] == 's' || locale[0] == 'S') && (locale[1] == 'v' || locale[1] == 'V') &&
                       (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.' || locale[2] == '@');
  return swedish ? Language::kSwedish : Language::kEnglish;
}

int Scorecard::Row::Total() const { return round ? round->total : std::accumulate(strokes.begin(), strokes.end(), 0); }

void Scorecard::Clear() {
  for (Row& row : rows_) {
    // The name is set aside because assigning Row{} would wipe it; the players stay the same from
    // round to round.
    std::string name = std::move(row.name);
    row = Row{};
    row.name = std::move(name);
  }
  hole_ = atRing_ = 1;
  over_ = false;
  said_ = Said::kNothing;
  saidBy_ = 1;
  fresh_ = false;
}

void Scorecard::Players(const std::vector<std::string>& cp437Names) {
  // At least one row is kept even for an empty list: RowOf, Stroke and ScorecardJson all index the
  // first row unchecked.
  rows_.assign(std::max<std::size_t>(cp437Names.size(), 1), Row{});
  for (std::size_t i = 0; i < cp437Names.size(); ++i) rows_[i].name = Utf8OfCp437(cp437Names[i]);
  Clear();
}

// Looks for the next player still in the round after this one, then wraps to the first row, which
// begins the next hole. With three players and the third given up, player 2 holing on hole 4 gives
// player 1 on hole 5. A lone player wraps to himself. If all have given up, nothing changes.
void Scorecard::TurnOver(int player) {
  const int players = static_cast<int>(rows_.size());
  const auto playing = [&](int p) { return !rows_[static_cast<std::size_t>(p - 1)].gaveUp; };
  for (int p = player + 1; p <= players; ++p) {
    if (playing(p)) {
      atRing_ = p;
      return;
    }
  }
  for (int p = 1; p <= players; ++p) {
    if (playing(p)) {
      atRing_ = p;
      // Capped so that holing on hole 9 leaves the card there until Round arrives.
      hole_ = std::min(hole_ + 1, kHoles);
      return;
    }
  }
}

void Scorecard::Stroke(const platform::StrokeEvent& e) {
  if (over_) Clear();
  const int player = e.player >= 1 && e.player <= static_cast<int>(rows_.size()) ? e.player : 1;
  Row& row = rows_[static_cast<std::size_t>(player - 1)];
  // The roll that follows an Esc at the aim is played on hole 11: it counts
  // for no hole, and gives the round up.
  if (e.hole < 1 || e.hole > kHoles) {
    // Set before TurnOver, whose search would otherwise hand the turn back to this player.
    row.gaveUp = true;
    TurnOver(player);
    return;
  }
  // The event overrides what TurnOver foretold, so the card follows the game if the two differ.
  hole_ = e.hole;
  atRing_ = player;
  const auto h = static_cast<std::size_t>(e.hole - 1);
  ++row.strokes[h];
  if (e.holed) {
    row.holed[h] = true;
    lastHole_ = e.hole;
    lastStrokes_ = row.strokes[h];
    said_ = Said::kHoled;
    saidBy_ = player;
    fresh_ = true;
    TurnOver(player);
  }
}

void Scorecard::Round(const platform::RoundEvent& e) {
  over_ = true;
  const int player = e.player >= 1 && e.player <= static_cast<int>(rows_.size()) ? e.player : 1;
  // The strokes are kept beside the result; Row::Total prefers the result from here on.
  rows_[static_cast<std::size_t>(player - 1)].round = e;
  said_ = Said::kRound;
  saidBy_ = player;
  fresh_ = true;
}

void Scorecard::Phase(platform::Phase phase) {
  if (over_ && phase == platform::Phase::kAim) Clear();
}

std::optional<std::string> Scorecard::TakeNote(Language language) {
  if (!fresh_) return std::nullopt;
  // One flag covers both kinds of note, so of two events before a call the later one alone is
  // told.
  fresh_ = false;
  return Note(language);
}

std::string Scorecard::Named(int player, std::string words) const {
  if (!Several()) return words;
  return RowOf(player).name + ": " + words;
}

std::string Scorecard::Note(Language language) const {
  switch (said_) {
    case Said::kHoled: return Named(saidBy_, HoledWords(lastHole_, lastStrokes_, language));
    case Said::kRound: {
      // The optional is filled here: Round sets it together with said_ and saidBy_, and Clear
      // resets it together with said_.
      const platform::RoundEvent& r = *RowOf(saidBy_).round;
      return Named(saidBy_, RoundWords(r.total, r.qualified, r.tenthBest, language));
    }
    case Said::kNothing: break;
  }
  return {};
}

std::string Scorecard::TurnWords(Language language) const {
  if (!Several() || over_) return {};
  // The qualifier is needed because the member hides the free function of the same name.
  return host::TurnWords(RowOf(atRing_).name, language);
}

void CardEvents::Players(const std::vector<std::string>& names) {
  next_.Players(names);
  card_.Players(names);
  changed_();
}

void CardEvents::Stroke(const platform::StrokeEvent& e) {
  next_.Stroke(e);
  card_.Stroke(e);
  changed_();
}

void CardEvents::Round(const platform::RoundEvent& e) {
  next_.Round(e);
  card_.Round(e);
  changed_();
}

void CardEvents::Phase(platform::Phase phase) {
  // Phase can only turn over_ from true to false, so a difference means a new card was begun;
  // other phases cause no redraw.
  const bool over = card_.Over();
  card_.Phase(phase);
  if (over != card_.Over()) changed_();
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

std::string TurnWords(std::string_view name, Language language) {
  return std::string(name) + (language == Language::kSwedish ? " slår" : " to play");
}

std::string_view HoleWord(Language language) { return language == Language::kSwedish ? "Bana" : "Hole"; }
std::string_view StrokesWord(Language language) { return language == Language::kSwedish ? "Slag" : "Strokes"; }
std::string_view TotalWord(Language language) { return language == Language::kSwedish ? "Totalt" : "Total"; }

namespace {

// Writes into an object the caller has opened and will close; it serves both the top level and
// each player.
void RowJson(JsonWriter& j, const Scorecard::Row& row) {
  j.Key("strokes").BeginArray();
  for (int n : row.strokes) j.Int(n);
  j.EndArray().Key("holed").BeginArray();
  for (bool b : row.holed) j.Bool(b);
  j.EndArray();
  j.Key("total").Int(row.Total()).Key("gaveUp").Bool(row.gaveUp);
  j.Key("qualified").Bool(row.round && row.round->qualified);
}

}  // namespace

std::string ScorecardJson(const Scorecard& card, Language language) {
  JsonWriter j;
  j.BeginObject().Key("course").String(card.Course());
  const Scorecard::Row& first = card.Rows().front();
  RowJson(j, first);
  j.Key("hole").Int(card.Hole()).Key("over").Bool(card.Over()).Key("tenthBest").Int(card.TenthBest());
  j.Key("note").String(card.Note(language));
  j.Key("atRing").Int(card.AtRing()).Key("turn").String(card.TurnWords(language));
  j.Key("players").BeginArray();
  for (const Scorecard::Row& row : card.Rows()) {
    j.BeginObject().Key("name").String(row.name);
    RowJson(j, row);
    j.EndObject();
  }
  j.EndArray();
  return j.EndObject().Text();
}

}  // namespace host
