// The score file on disk. A save writes a complete new file beside the old
// one, flushes it and renames it over the old one, so a crash, a full disk
// or a failed write leaves the previous table on disk untouched
// (host/files/atomic_file.h).
#include "host/files/file_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace host {

namespace {

// Any write permission at all: a file without one is marked read-only, and
// stays so even for a superuser, who would otherwise be let through.
bool WritableMode(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }
// Likewise a file without any read permission keeps its table to itself.
bool ReadableMode(mode_t mode) { return (mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0; }

}  // namespace

FileRecordFile::~FileRecordFile() {
  if (mode_ == Mode::Saving || mode_ == Mode::SavingInPlace) {
    Discard();
  } else if (mode_ == Mode::Reading) {
    ::close(fd_);
  }
}

bool FileRecordFile::OpenExisting() {
  if (mode_ != Mode::Closed) Close();
  bool writable = true;
  int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno != EACCES && errno != EPERM && errno != EROFS) return false;
    writable = false;
    fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadableMode(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  mode_ = Mode::Reading;
  if ((!writable || !WritableMode(st.st_mode)) && !readOnly_) {
    readOnly_ = true;
    if (onReadOnly) onReadOnly();
  }
  return true;
}

std::string FileRecordFile::ReadOnlyNote() const {
  return path_ + " can be read but not written: the scores of this game will not be saved";
}

bool FileRecordFile::Create() {
  if (mode_ == Mode::Saving || mode_ == Mode::SavingInPlace) Discard();
  if (mode_ == Mode::Reading) Close();

  // A link named like the score file keeps pointing at the file it names.
  target_ = path_;
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path_.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
  }

  // The old create truncated the file in place, so it failed wherever the
  // file could not be written; the new file must fail in the same places.
  mode_t mode = 0666;  // a first file: as the umask allows
  bool replacing = false;
  if (::stat(target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || !WritableMode(st.st_mode)) return Failed(S_ISDIR(st.st_mode) ? EISDIR : EACCES);
    int probe = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) return Failed(errno);
    ::close(probe);
    mode = st.st_mode & 07777;
    replacing = true;
  } else if (errno != ENOENT) {
    return Failed(errno);
  }

  if (!replacement_.Begin(target_, mode)) {
    const int why = replacement_.Error();
    // The directory lets no new file be made, but the file itself may be
    // written, as the old game did: it is saved in place rather than lost.
    if (!replacing || (why != EACCES && why != EPERM)) return Failed(why);
    int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Failed(errno);
    fd_ = fd;
    mode_ = Mode::SavingInPlace;
    written_ = 0;
    writeFailed_ = false;
    inPlace_.clear();
    return true;
  }
  // The new file takes the old one's place, permissions and owner too.
  if (replacing) replacement_.TakeOver(st);
  mode_ = Mode::Saving;
  written_ = 0;
  writeFailed_ = false;
  return true;
}

std::size_t FileRecordFile::ReadRecord(std::span<std::uint8_t> record) {
  if (mode_ != Mode::Reading) return 0;
  std::size_t got = 0;
  while (got < record.size()) {
    ssize_t n = ::read(fd_, record.data() + got, record.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // end of a short file, or an error: what came is kept
    got += static_cast<std::size_t>(n);
  }
  return got;
}

bool FileRecordFile::WriteRecord(std::span<const std::uint8_t> record) {
  if (mode_ == Mode::Closed) return false;
  if (mode_ == Mode::SavingInPlace) {
    // Kept until Close, which writes the whole record in one go.
    inPlace_.append(reinterpret_cast<const char*>(record.data()), record.size());
    written_ += record.size();
    return true;
  }
  if (!replacement_.Write(record)) {
    writeFailed_ = true;
    return false;
  }
  written_ += record.size();
  return true;
}

bool FileRecordFile::Close() {
  switch (mode_) {
    case Mode::Closed:
      return false;
    case Mode::Reading: {
      int r = ::close(fd_);
      fd_ = -1;
      mode_ = Mode::Closed;
      return r == 0;
    }
    case Mode::SavingInPlace:
      return CloseInPlace();
    case Mode::Saving:
      break;
  }

  // Only a whole record may replace the old file.
  if (writeFailed_ || written_ != recordSize_ || !replacement_.Commit(faultBeforeReplace)) {
    Discard();
    return false;
  }
  mode_ = Mode::Closed;
  return true;
}

bool FileRecordFile::CloseInPlace() {
  bool ok = written_ == recordSize_ && (!faultBeforeReplace || faultBeforeReplace());
  // Room for the whole record first: a full disk fails here, before any
  // byte of the old file has changed.
  if (ok) ok = ::posix_fallocate(fd_, 0, static_cast<off_t>(recordSize_)) == 0;
  std::size_t done = 0;
  while (ok && done < inPlace_.size()) {
    ssize_t n = ::pwrite(fd_, inPlace_.data() + done, inPlace_.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  // A longer old file keeps exactly one record.
  if (ok) ok = ::ftruncate(fd_, static_cast<off_t>(recordSize_)) == 0 && FsyncRetrying(fd_) == 0;
  if (::close(fd_) != 0) ok = false;
  fd_ = -1;
  inPlace_.clear();
  mode_ = Mode::Closed;
  return ok;
}

void FileRecordFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  replacement_.Abandon();
  inPlace_.clear();
  mode_ = Mode::Closed;
}

}  // namespace host
