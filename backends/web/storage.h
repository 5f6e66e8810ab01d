// The score file in the browser's storage: the same record as the desktop's
// file, kept whole under one key. Where the browser refuses to keep
// anything (private mode, a full quota, storage switched off), the record
// lives on in memory for the rest of the visit and the page says that the
// scores will not be kept; the game plays on either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/course_files/course_identity.h"
#include "platform/storage.h"
#include "scores/score_table.h"

namespace web {

class BrowserRecordFile : public platform::RecordFile {
 public:
  // `name` is the score file's, as the desktop would name it (the original
  // holes' or a course's own): the page keeps each under a key of that name.
  explicit BrowserRecordFile(std::string name = host::kOriginalScoreFile,
                             std::size_t recordSize = scores::kRecordSize)
      : name_(std::move(name)), recordSize_(recordSize) {}

  bool OpenExisting() override;
  // Always succeeds: a browser that keeps nothing still lets the game play.
  bool Create() override;
  std::size_t ReadRecord(std::span<std::uint8_t> record) override;
  bool WriteRecord(std::span<const std::uint8_t> record) override;
  // A save reaches the storage here, whole: a record of the wrong size is
  // never kept. Returns whether the storage now holds it.
  bool Close() override;

 private:
  enum class Mode { Closed, Reading, Saving };
  std::string name_;
  std::size_t recordSize_;
  Mode mode_ = Mode::Closed;
  std::vector<std::uint8_t> record_;   // the file as this visit knows it
  bool known_ = false;                // record_ holds a file
  std::vector<std::uint8_t> pending_;  // a save under way
};

}  // namespace web
