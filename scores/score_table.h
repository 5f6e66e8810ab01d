// The ten best rounds with their players' names: one 120-byte record, laid
// out exactly as the score file holds it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace scores {

inline constexpr int kEntries = 10;
inline constexpr int kNameLength = 10;
inline constexpr int kRecordSize = 120;

// One 11-byte name slot: a length byte and ten code page 437 characters.
// Only the first `length` characters belong to the name; the bytes after
// them keep whatever stood there before and are saved with the record.
struct NameSlot {
  std::uint8_t length = 0;
  std::array<std::uint8_t, kNameLength> chars{};
};

struct ScoreTable {
  std::array<NameSlot, kEntries> Names{};     // entry k is Names[k - 1]
  std::array<std::uint8_t, kEntries> Scores{};  // unsigned stroke totals
};
static_assert(sizeof(NameSlot) == 11, "a name slot is a length byte and ten characters");
static_assert(sizeof(ScoreTable) == kRecordSize, "ScoreTable must match the file record");
static_assert(offsetof(ScoreTable, Scores) == 110, "the totals follow the ten name slots");

// The record exactly as the file holds it.
using ScoreRecord = std::array<std::uint8_t, kRecordSize>;

inline ScoreRecord ToRecord(const ScoreTable& t) { return std::bit_cast<ScoreRecord>(t); }
inline ScoreTable FromRecord(const ScoreRecord& r) { return std::bit_cast<ScoreTable>(r); }

// The name held in a slot. The game never stores a length above 10; a file
// from elsewhere may hold one, and such a name is cut to the slot's ten
// characters rather than read past it.
inline std::string_view NameOf(const NameSlot& slot) {
  std::size_t n = std::min<std::size_t>(slot.length, kNameLength);
  return {reinterpret_cast<const char*>(slot.chars.data()), n};
}

// Storing a name writes its length byte and its characters, at most ten;
// the slot's remaining bytes keep what they held.
inline void StoreName(NameSlot& slot, std::string_view name) {
  std::size_t n = std::min<std::size_t>(name.size(), kNameLength);
  slot.length = static_cast<std::uint8_t>(n);
  std::copy_n(reinterpret_cast<const std::uint8_t*>(name.data()), n, slot.chars.begin());
}

}  // namespace scores
