// A score file from elsewhere, read for a person before it replaces the one
// in use: its ten entries as text, and what makes it look like something
// other than a score table. Only a file of the wrong size is refused; the
// rest is the player's call.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

struct ScorePreview {
  struct Entry {
    std::string name;  // UTF-8
    int total = 0;
  };
  bool wholeRecord = false;  // exactly scores::kRecordSize bytes; nothing else is read
  std::vector<Entry> entries;
  std::vector<std::string> warnings;  // English, one sentence each
};

ScorePreview PreviewScores(std::span<const std::uint8_t> bytes);

// The same as JSON, for the page: {"whole":…,"entries":[{"name":…,"total":…}],"warnings":[…]}.
std::string ScorePreviewJson(const ScorePreview& preview);

}  // namespace host
