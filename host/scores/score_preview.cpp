/*
 * Decodes the bytes of a score record into names and totals for display, and writes the result as
 * JSON. Odd contents do not stop the decoding: they set flags during one pass over the entries,
 * and a flag adds a single warning at the end, however many entries raised it. A wrong size yields
 * an empty preview without warnings.
 */
#include "host/scores/score_preview.h"

#include <algorithm>

#include "host/dos/cp437.h"
#include "host/log/json_writer.h"
#include "scores/score_table.h"

namespace host {
namespace {

// Nine holes take at least one stroke each.
constexpr int kFewestStrokes = 9;

}  // namespace

ScorePreview PreviewScores(std::span<const std::uint8_t> bytes) {
  ScorePreview p;
  // The size must match before the copy below, which writes as many bytes as it is given.
  if (bytes.size() != static_cast<std::size_t>(scores::kRecordSize)) return p;
  p.wholeRecord = true;
  scores::ScoreRecord record;
  std::copy(bytes.begin(), bytes.end(), record.begin());
  const scores::ScoreTable table = scores::FromRecord(record);

  bool longName = false, controls = false, sorted = true, tooFew = false;
  for (std::size_t k = 0; k < static_cast<std::size_t>(scores::kEntries); ++k) {
    const auto& slot = table.Names[k];
    longName |= slot.length > scores::kNameLength;
    ScorePreview::Entry e;
    for (unsigned char c : scores::NameOf(slot)) {
      const auto u = UnicodeOfCp437(c);
      // A byte without a Unicode counterpart is shown as U+FFFD, so it stays visible in the name.
      controls |= !u.has_value();
      AppendUtf8(e.name, u.value_or(U'\uFFFD'));
    }
    e.total = table.Scores[k];
    tooFew |= e.total < kFewestStrokes;
    // Ties count as in order: 40, 40, 42 passes, while 40, 42, 41 does not.
    if (k > 0 && table.Scores[k] < table.Scores[k - 1]) sorted = false;
    p.entries.push_back(std::move(e));
  }
  if (!sorted) p.warnings.push_back("The totals are not in order, best first, as the game keeps them.");
  if (tooFew) p.warnings.push_back("A total is below 9, fewer strokes than a round has holes.");
  if (longName) p.warnings.push_back("A name is said to be longer than the 10 characters a name can have.");
  if (controls) p.warnings.push_back("A name holds control characters, which no keyboard types.");
  return p;
}

std::string ScorePreviewJson(const ScorePreview& preview) {
  JsonWriter j;
  j.BeginObject().Key("whole").Bool(preview.wholeRecord).Key("entries").BeginArray();
  for (const auto& e : preview.entries) j.BeginObject().Key("name").String(e.name).Key("total").Int(e.total).EndObject();
  j.EndArray().Key("warnings").BeginArray();
  for (const auto& w : preview.warnings) j.String(w);
  return j.EndArray().EndObject().Text();
}

}  // namespace host
