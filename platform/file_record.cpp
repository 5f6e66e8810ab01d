// First cut: plain stdio, no atomic replace yet.
#include "platform/file_record.h"

namespace platform {

FileRecordFile::~FileRecordFile() { Close(); }
bool FileRecordFile::OpenExisting() {
  Close();
  // "r+b" neither creates nor truncates, so a missing file gives false.
  file_ = std::fopen(path_.c_str(), "r+b");
  return file_ != nullptr;
}
bool FileRecordFile::Create() {
  Close();
  // "w+b" empties a file that already exists.
  file_ = std::fopen(path_.c_str(), "w+b");
  return file_ != nullptr;
}
std::size_t FileRecordFile::ReadRecord(std::span<std::uint8_t> r) {
  return file_ ? std::fread(r.data(), 1, r.size(), file_) : 0;
}
bool FileRecordFile::WriteRecord(std::span<const std::uint8_t> r) {
  return file_ && std::fwrite(r.data(), 1, r.size(), file_) == r.size();
}
bool FileRecordFile::Close() {
  if (!file_) return false;
  // fclose flushes buffered writes, so a write error may surface only here, after WriteRecord has
  // returned true.
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

}  // namespace platform
