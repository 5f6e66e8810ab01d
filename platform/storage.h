// The score file as the old file services offered it: one fixed-size record,
// open/create/read/write/close, each with a status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class RecordFile {
 public:
  virtual ~RecordFile() = default;
  // Opens the existing file with read and write access.
  virtual bool OpenExisting() = 0;
  // Creates the file afresh (as if truncated). The old contents stay on
  // disk until a complete record has been written and the file is closed.
  virtual bool Create() = 0;
  // Reads up to record.size() bytes from the start; returns how many came.
  virtual std::size_t ReadRecord(std::span<std::uint8_t> record) = 0;
  virtual bool WriteRecord(std::span<const std::uint8_t> record) = 0;
  virtual bool Close() = 0;
};

}  // namespace platform
