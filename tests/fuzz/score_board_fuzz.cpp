// The score file and the board for any bytes: a file of any length and
// content (length bytes above 10 included) as the start finds it, and then
// rounds of any total with any keys at the name entry and on the board.
// Whatever happens, a saved file is one sorted 120-byte record and the
// table in memory stays sorted after every save.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scores/scores.h"
#include "tests/support/fake_platform.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "score board: %s\n", what.c_str());
  std::abort();
}

template <typename Totals>
bool Sorted(const Totals& t) {
  for (std::size_t k = 1; k < t.size(); ++k)
    if (t[k] < t[k - 1]) return false;
  return true;
}

}  // namespace

// Layout: file flags (bit 0 the file is there, 1 it opens, 2 it can be
// made, 3 writes work), the file's length and bytes; then rounds, each a
// total (255 stands for a round of 300 strokes) and the keys that follow.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  testing_support::FakeMachine m;
  const std::uint8_t flags = data[0];
  m.scoreFile.exists = flags & 1;
  m.scoreFile.canOpen = flags & 2;
  m.scoreFile.canCreate = flags & 4;
  m.scoreFile.canWrite = flags & 8;
  const std::size_t fileLength = std::min<std::size_t>(data[1], size - 2);
  m.scoreFile.bytes.assign(data + 2, data + 2 + fileLength);
  const std::uint8_t* keys = data + 2 + fileLength;
  const std::size_t keyCount = size - 2 - fileLength;

  game::GameState s;
  if (!scores::LoadScores(s, m.p)) {
    if (m.scoreFile.exists && m.scoreFile.canOpen) Fail("the start ended although the file opens");
    if (m.console.text.empty()) Fail("the start ended without a message");
    return 0;
  }

  // All keys are queued at once: the board's deciding key may well be the
  // next round's total, which is fine, since any byte is a total.
  std::size_t next = 0;
  while (next < keyCount) {
    const std::uint8_t total = keys[next++];
    s.Strokes = total == 255 ? 300 : total;
    s.QuitRequested = false;
    m.keyboard.codes.assign(keys + next, keys + keyCount);
    const std::size_t queued = m.keyboard.codes.size();
    const int writesBefore = m.scoreFile.writes;
    if (!m.Play(scores::ShowScoreBoard(s, m.p))) next = keyCount;
    if (next < keyCount) next += queued - m.keyboard.codes.size();
    if (m.scoreFile.writes != writesBefore) {
      if (!Sorted(s.ScoreTable.Scores)) Fail("the table is unsorted after a save");
      if (m.scoreFile.exists && m.scoreFile.canWrite) {
        const auto& b = m.scoreFile.bytes;
        if (b.size() != scores::kRecordSize) Fail("a file of " + std::to_string(b.size()) + " bytes");
        if (!std::is_sorted(b.begin() + 110, b.end())) Fail("an unsorted file");
      }
    }
  }
  return 0;
}
