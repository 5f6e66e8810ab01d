/*
 * Lays a scorecard out as coloured text and paints it for the window. CardLines builds a wide card
 * with a row for each player or a narrow one with a column for each; LayCardInBar fits either into
 * the black bar right of or above the picture, and LayCardOver centres the wide one on the picture
 * itself. Names and words become code page 437 before they are measured or cut, so a byte is a
 * column. Players and holes count from 1, while the vectors behind them count from 0.
 */
#include "backends/window/card.h"

#include <algorithm>
#include <string>

namespace window {
namespace {

using host::Scorecard;

constexpr int kWideColumns = 39;   // "Hole " + nine holes of 3 + a total of 7, for one player
constexpr int kNarrowColumns = 12;

// Pads but never cuts, so text longer than `width` pushes the rest of its line to the right.
// LeftAligned cuts instead, which keeps the columns after it in place.
std::string RightAligned(const std::string& text, int width) {
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') + text;
}

std::string LeftAligned(const std::string& text, int width) {
  std::string t = text.substr(0, static_cast<std::size_t>(width));
  return t + std::string(static_cast<std::size_t>(width) - t.size(), ' ');
}

std::uint32_t HoleInk(const Scorecard& card, int hole) { return hole == card.Hole() ? kCyan : kYellow; }

// A hole's strokes as the card shows them: the count once begun, a dot
// before; the hole being played stands out.
std::pair<std::string, std::uint32_t> Cell(const Scorecard& card, int hole, int player) {
  const int n = card.Strokes(player)[static_cast<std::size_t>(hole - 1)];
  // Cyan wins over the other inks, so the current player's cell stands out even while it is still
  // a dot.
  const std::uint32_t ink = hole == card.Hole() && player == card.AtRing() ? kCyan : n == 0 ? kGrey : kWhite;
  return {n == 0 ? "." : std::to_string(n), ink};
}

void AddWrapped(std::vector<InkedLine>& lines, const std::string& utf8, int columns, std::size_t most) {
  std::size_t added = 0;
  for (const std::string& l : Wrap(Cp437Text(utf8), columns)) {
    if (added++ == most) break;
    lines.emplace_back().Add(l, kYellow);
  }
}

}  // namespace

std::vector<InkedLine> CardLines(const Scorecard& card, host::Language language, bool wide) {
  const std::string holeWord = Cp437Text(host::HoleWord(language)), totalWord = Cp437Text(host::TotalWord(language));
  const int players = static_cast<int>(card.Rows().size());
  std::vector<std::string> names;
  for (const auto& row : card.Rows()) names.push_back(Cp437Text(row.name));
  std::vector<InkedLine> lines;
  if (wide) {
    // A row a player: the name column as wide as the longest name.
    int label = 5;
    // The extra one keeps a space after the longest name. A name of 8 letters makes the label 9
    // and the row 9 + 27 + 7 = 43 columns, the label + 34 that the course and the note wrap to.
    for (const auto& n : names) label = std::max(label, static_cast<int>(n.size()) + 1);
    if (!card.Course().empty()) AddWrapped(lines, card.Course(), label + 34, 1);
    // Finish each line before adding the next: emplace_back may move the vector's lines, which
    // leaves earlier references such as this one dangling.
    InkedLine& head = lines.emplace_back();
    head.Add(LeftAligned(holeWord, label), kYellow);
    for (int h = 1; h <= Scorecard::kHoles; ++h) head.Add(RightAligned(std::to_string(h), 3), HoleInk(card, h));
    head.Add(RightAligned(totalWord, 7), kYellow);
    for (int p = 1; p <= players; ++p) {
      InkedLine& row = lines.emplace_back();
      row.Add(LeftAligned(names[static_cast<std::size_t>(p - 1)], label), p == card.AtRing() ? kCyan : kYellow);
      for (int h = 1; h <= Scorecard::kHoles; ++h) {
        const auto [text, ink] = Cell(card, h, p);
        row.Add(RightAligned(text, 3), ink);
      }
      row.Add(RightAligned(std::to_string(card.Total(p)), 7), kWhite);
    }
    if (card.Over()) AddWrapped(lines, card.Note(language), label + 34, 3);
    return lines;
  }
  // A column a player, one hole a line; a game for several shows the first
  // three letters of each name over its column.
  const int column = players > 1 ? 4 : kNarrowColumns - 5;
  // With several players the hole and total rows are this wide, 3 + 4 * 2 = 11 for two. A lone
  // player's are laid out for 12 columns, though the course and the note wrap at 3 + 7 = 10.
  const int width = 3 + column * players;
  if (!card.Course().empty()) AddWrapped(lines, card.Course(), width, 2);
  InkedLine& head = lines.emplace_back();
  head.Add(LeftAligned(holeWord, players > 1 ? 3 : 5), kYellow);
  if (players == 1) {
    head.Add(RightAligned(Cp437Text(host::StrokesWord(language)), column), kYellow);
  } else {
    for (int p = 1; p <= players; ++p)
      head.Add(RightAligned(names[static_cast<std::size_t>(p - 1)].substr(0, 3), column), p == card.AtRing() ? kCyan : kYellow);
  }
  for (int h = 1; h <= Scorecard::kHoles; ++h) {
    InkedLine& row = lines.emplace_back();
    row.Add(h == card.Hole() ? ">" : " ", kCyan);
    row.Add(RightAligned(std::to_string(h), 2), HoleInk(card, h));
    for (int p = 1; p <= players; ++p) {
      const auto [text, ink] = Cell(card, h, p);
      // A lone player's count gets two more columns, 1 + 2 + 9 = 12, to end under the heading (5 +
      // 7) and level with the total (6 + 6).
      row.Add(RightAligned(text, column + (players == 1 ? 2 : 0)), ink);
    }
  }
  InkedLine& sum = lines.emplace_back();
  if (players == 1) {
    sum.Add(LeftAligned(totalWord, 6), kYellow);
    sum.Add(RightAligned(std::to_string(card.Total()), kNarrowColumns - 6), kWhite);
  } else {
    sum.Add(LeftAligned(totalWord.substr(0, 3), 3), kYellow);
    for (int p = 1; p <= players; ++p) sum.Add(RightAligned(std::to_string(card.Total(p)), column), kWhite);
  }
  // The round's end stays said on the card; a hole's word is the title's.
  if (card.Over()) AddWrapped(lines, card.Note(language), width, 3);
  return lines;
}

// Uses the right or the top bar, where LayCaption uses the left or the bottom one, so with a
// centred picture the note and the card do not meet. Gives nothing when neither form fits at scale
// 1.
std::optional<Caption> LayCardInBar(const Scorecard& card, host::Language language, host::Size output, host::Rect picture) {
  const int side = output.w - (picture.x + picture.w);
  const bool beside = side >= picture.y;
  const host::Rect bar = beside ? host::Rect{picture.x + picture.w, 0, side, output.h} : host::Rect{0, 0, output.w, picture.y};
  const std::vector<InkedLine> forms[] = {CardLines(card, language, true), CardLines(card, language, false)};
  // As large as the screen suggests, the wide card before the narrow one,
  // smaller where the bar is narrow.
  for (int scale = std::clamp(output.h / 400, 1, 4); scale >= 1; --scale) {
    const int margin = kGlyph * scale / 2;
    const int columns = (bar.w - 2 * margin) / (kGlyph * scale);
    const int rows = (bar.h - 2 * margin + kLineGap * scale) / ((kGlyph + kLineGap) * scale);
    // Both forms are tried before the scale drops, so a large narrow card beats a small wide one.
    // In a bar 400 wide on an output 1080 high, scale 2 gives 384 / 16 = 24 columns: a wide card
    // of 39 fails and a narrow one of 12 is taken, although scale 1 would have had 49 columns.
    for (const auto& lines : forms) {
      std::size_t widest = 0;
      for (const auto& l : lines) widest = std::max(widest, l.cp437.size());
      if (static_cast<int>(widest) > columns || static_cast<int>(lines.size()) > rows) continue;
      Caption c = PaintLines(lines, scale);
      c.place.x = bar.x + (beside ? margin : (bar.w - c.place.w) / 2);
      c.place.y = bar.y + margin;
      return c;
    }
  }
  return std::nullopt;
}

Caption LayCardOver(const Scorecard& card, host::Language language, host::Rect picture) {
  const std::vector<InkedLine> lines = CardLines(card, language, true);
  std::size_t widest = kWideColumns;
  for (const auto& l : lines) widest = std::max(widest, l.cp437.size());
  // Sized by the picture's width alone, with six spare columns. For 39 columns that is 45 * 8 =
  // 360 pixels a step, so a picture 960 wide gives scale 2. One narrower than 360 still gets scale
  // 1.
  const int scale = std::clamp(picture.w / ((static_cast<int>(widest) + 6) * kGlyph), 1, 4);
  Caption c = PaintLines(lines, scale, kGlyph * scale);
  // A grey frame, so that the card stands apart from the hole beneath it.
  const int w = c.place.w, h = c.place.h;
  // The frame is `scale` pixels thick and the margin eight times that, so it never touches the
  // text.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x < scale || y < scale || x >= w - scale || y >= h - scale) c.argb[static_cast<std::size_t>(y) * w + x] = kGrey;
    }
  }
  // A card larger than the picture starts at the picture's corner instead of left of or above it.
  c.place.x = picture.x + std::max(0, (picture.w - w) / 2);
  c.place.y = picture.y + std::max(0, (picture.h - h) / 2);
  return c;
}

}  // namespace window
