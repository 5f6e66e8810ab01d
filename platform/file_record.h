// The score file on disk, as a RecordFile.
#pragma once

#include <cstdio>
#include <string>

#include "platform/storage.h"

namespace platform {

// Holds at most one open stream: opening closes the previous one, and the destructor closes the
// last.
class FileRecordFile : public RecordFile {
 public:
  explicit FileRecordFile(std::string path) : path_(std::move(path)) {}
  ~FileRecordFile() override;
  bool OpenExisting() override;
  bool Create() override;
  std::size_t ReadRecord(std::span<std::uint8_t> record) override;
  bool WriteRecord(std::span<const std::uint8_t> record) override;
  bool Close() override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  // Null while nothing is open; ReadRecord then gives 0, WriteRecord and Close false.
  std::FILE* file_ = nullptr;
};

}  // namespace platform
