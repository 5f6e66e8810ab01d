// The ten best rounds with their players' names: one 120-byte record, laid
// out exactly as the score file holds it.
#pragma once

#include <array>
#include <cstdint>

namespace scores {

inline constexpr int kEntries = 10;
inline constexpr int kNameLength = 10;
inline constexpr int kRecordSize = 120;

// One 11-byte name slot: a length byte and ten code page 437 characters.
struct NameSlot {
  std::uint8_t length = 0;
  std::array<std::uint8_t, kNameLength> chars{};
};

struct ScoreTable {
  std::array<NameSlot, kEntries> Names{};     // entry k is Names[k - 1]
  std::array<std::uint8_t, kEntries> Scores{};  // unsigned stroke totals
};
static_assert(sizeof(ScoreTable) == kRecordSize, "ScoreTable must match the file record");

}  // namespace scores
