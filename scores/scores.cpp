// The score table and its file, the name entry and the score board.
#include "scores/scores.h"
#include "platform/colours.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "scores/texts.h"

namespace scores {

namespace {

constexpr int kDefaultFont = 0;
constexpr int kHorizontal = 0;

using namespace platform::colour;

void SetTextSize(platform::Graphics& g, int size) { g.SetTextStyle(kDefaultFont, kHorizontal, size); }

void DrawBoard(const ScoreTable& t, platform::Graphics& g) {
  // Each frame is two outlines two pixels apart: the right one yellow
  // outside and green inside, the top-left box the other way round.
  g.SetColor(kYellow);
  g.Rectangle(400, 10, 620, 300);
  g.Rectangle(2, 2, 298, 98);
  g.SetColor(kGreen);
  g.Rectangle(402, 12, 618, 298);
  g.Rectangle(0, 0, 300, 100);

  g.SetColor(kCyan);
  SetTextSize(g, 2);
  g.OutTextXY(10, 25, texts::kEscQuits);
  g.OutTextXY(10, 65, texts::kEnterGoesOn);
  SetTextSize(g, 1);
  g.SetColor(kLightMagenta);
  g.OutTextXY(435, 30, texts::kBoardTitle);
  g.SetColor(kLightCyan);
  g.OutTextXY(420, 60, texts::kNamesHeading);
  g.SetColor(kLightGreen);
  g.OutTextXY(540, 60, texts::kTotalsHeading);

  for (int i = 0; i < kEntries; ++i) {
    int y = 100 + 20 * i;
    g.SetColor(kLightCyan);
    g.OutTextXY(420, y, NameOf(t.Names[i]));
    g.SetColor(kLightGreen);
    g.OutTextXY(560, y, std::to_string(t.Scores[i]));
  }
}

}  // namespace

bool LoadScores(game::GameState& s, platform::Platform& p) {
  ScoreTable& t = s.ScoreTable;
  for (int k = 0; k < kEntries; ++k) {
    StoreName(t.Names[k], texts::kDefaultName);
    t.Scores[k] = texts::kDefaultTotal;
  }

  if (p.scoreFile.OpenExisting()) {
    // A short file fills only the start of the table; the rest keeps the
    // defaults. A long one gives its first record only.
    ScoreRecord record = ToRecord(t);
    p.scoreFile.ReadRecord(record);
    p.scoreFile.Close();
    t = FromRecord(record);
    return true;
  }
  if (!p.scoreFile.Create()) {
    // The graphics screen is not open yet, so this still reaches the
    // player's console. A game that cannot keep its scores ends here, and
    // says so to the shell as well.
    p.console.Message(texts::kCannotCreate);
    return false;
  }
  // A failed write is not reported: the game goes on with the defaults.
  p.scoreFile.WriteRecord(ToRecord(t));
  p.scoreFile.Close();
  return true;
}

void SortAndSaveScores(game::GameState& s, platform::Platform& p) {
  ScoreTable& t = s.ScoreTable;
  // The exchange sort as the table has always been sorted: entry i is
  // compared with every later entry and exchanged with any strictly
  // smaller one. It is not stable, and players with equal totals end up in
  // the order these very exchanges leave, so it must stay this sort.
  for (int i = 0; i < kEntries - 1; ++i) {
    for (int j = i + 1; j < kEntries; ++j) {
      if (t.Scores[j] < t.Scores[i]) {
        std::swap(t.Scores[i], t.Scores[j]);
        // Names move as stored names do: length byte and characters only,
        // the slots' trailing bytes stay where they are.
        std::string held(NameOf(t.Names[i]));
        StoreName(t.Names[i], NameOf(t.Names[j]));
        StoreName(t.Names[j], held);
      }
    }
  }
  // The file layer keeps the previous file whole until this record is
  // completely on disk; a failed save is not reported.
  if (p.scoreFile.Create()) {
    p.scoreFile.WriteRecord(ToRecord(t));
    p.scoreFile.Close();
  }
}

platform::Task<std::string> EnterName(game::GameState& s, platform::Platform& p, std::string name) {
  platform::Graphics& g = p.gfx;
  g.SetColor(kLightMagenta);
  SetTextSize(g, 1);
  g.OutTextXY(0, 10, texts::kNamePrompt);
  SetTextSize(g, 2);
  do {
    // The line as the previous key left it, plus one cell, goes black
    // first: that erases the old glyphs and the cell of a removed
    // character before the current name is drawn in white.
    g.SetColor(kBlack);
    g.OutTextXY(0, 30, name + texts::kEraseBlock);
    g.SetColor(kWhite);
    g.OutTextXY(0, 30, name);
    s.LastKey = co_await p.keyboard.Key(platform::Phase::kName);
    if (s.LastKey >= platform::key::kSpace) {
      // Any printable code page 437 character; an eleventh is dropped.
      if (name.size() < kNameLength) name.push_back(static_cast<char>(s.LastKey));
    } else if (s.LastKey == platform::key::kBackspace && !name.empty()) {
      name.pop_back();
    }
  } while (s.LastKey != platform::key::kEnter);
  g.SetColor(kBlack);
  for (int y = 1; y <= 50; ++y) g.Line(0, y, 320, y);
  co_return name;
}

platform::Task<> EnterTotal(game::GameState& s, platform::Platform& p, std::string name) {
  ScoreTable& t = s.ScoreTable;
  // Only a round strictly better than the tenth entry gets in.
  bool qualified = s.Strokes < t.Scores[kEntries - 1];
  p.events.Round({s.Strokes, qualified, t.Scores[kEntries - 1], s.Player});
  if (qualified) {
    t.Scores[kEntries - 1] = static_cast<std::uint8_t>(s.Strokes);
    StoreName(t.Names[kEntries - 1], co_await EnterName(s, p, std::move(name)));
    SortAndSaveScores(s, p);
  }
}

platform::Task<> AwaitBoard(game::GameState& s, platform::Platform& p) {
  ScoreTable& t = s.ScoreTable;
  DrawBoard(t, p.gfx);

  // Keys typed while the board was drawn, or after the name's Enter, must
  // not decide: only a key pressed now does.
  using platform::Phase;
  for (bool pressed = co_await p.keyboard.Pressed(Phase::kBoard); pressed;
       pressed = co_await p.keyboard.Pressed(Phase::kBoard))
    s.LastKey = co_await p.keyboard.Key(Phase::kBoard);
  s.LastKey = co_await p.keyboard.Key(Phase::kBoard);
  if (s.LastKey == platform::key::kEsc) s.QuitRequested = true;
}

platform::Task<> ShowScoreBoard(game::GameState& s, platform::Platform& p) {
  // A lone player named at the start finds the name typed; nobody else does.
  // (The name is a local: a temporary in a co_await's arguments is not safe
  // with every compiler.)
  std::string name;
  if (s.Players.size() == 1) name = s.Players.front();
  co_await EnterTotal(s, p, std::move(name));
  co_await AwaitBoard(s, p);
}

platform::Task<> ShowPartyBoard(game::GameState& s, platform::Platform& p, const std::vector<int>& totals) {
  // Best first; equal totals in turn order.
  std::vector<int> order(totals.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // (Four at most: each goes into place among those before it.)
  const auto better = [&](int a, int b) { return totals[a] < totals[b]; };
  for (auto it = order.begin(); it != order.end(); ++it) std::rotate(std::upper_bound(order.begin(), it, *it, better), it, it + 1);
  for (int i : order) {
    s.Player = i + 1;
    s.Strokes = static_cast<std::int16_t>(totals[static_cast<std::size_t>(i)]);
    std::string name;
    if (i < static_cast<int>(s.Players.size())) name = s.Players[static_cast<std::size_t>(i)];
    co_await EnterTotal(s, p, std::move(name));
  }
  s.Player = 0;
  co_await AwaitBoard(s, p);
}

}  // namespace scores
