// Replacing a file in one step: a new file beside the old one, written,
// flushed, renamed over it, and the folder flushed. The calls are the plain
// open, write, fsync and rename, so that tests can make any of them fail
// (tests/reliability/fault_shim.c).
#include "host/files/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace host {

namespace {

std::string DirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A replaced entry reaches the disk only with its directory.
void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  FsyncRetrying(fd);  // some file systems cannot sync a directory; nothing more to do then
  ::close(fd);
}

}  // namespace

int FsyncRetrying(int fd) {
  int r;
  do r = ::fsync(fd);
  while (r != 0 && errno == EINTR);
  return r;
}

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Failed(int error) {
  error_ = error;
  Abandon();
  return false;
}

bool FileReplacement::Begin(const std::string& target, mode_t mode) {
  Abandon();
  target_ = target;
  // Hidden, and named for this process, so that two runs never share one.
  const std::string prefix =
      DirectoryOf(target_) + "/." + BaseNameOf(target_) + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = prefix + std::to_string(attempt) + ".tmp";
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temp_.clear();  // nothing was made, so nothing is to be removed
    return Failed(errno);
  }
  return true;
}

void FileReplacement::TakeOver(const struct stat& old) {
  if (fd_ < 0) return;
  (void)::fchmod(fd_, old.st_mode & 07777);
  struct stat mine {};
  if (::fstat(fd_, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid))
    (void)::fchown(fd_, old.st_uid, old.st_gid);
}

bool FileReplacement::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failed(errno);
    if (n == 0) return Failed(ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool FileReplacement::Write(std::string_view bytes) {
  return Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool FileReplacement::Commit(const std::function<bool()>& beforeReplace) {
  if (fd_ < 0) return false;
  if (FsyncRetrying(fd_) != 0) return Failed(errno);
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return Failed(errno);
  if (beforeReplace && !beforeReplace()) return Failed(ECANCELED);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return Failed(errno);
  temp_.clear();
  SyncDirectory(DirectoryOf(target_));
  return true;
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool ReplaceFile(const std::string& target, std::string_view bytes, mode_t mode, int* error) {
  FileReplacement file;
  if (file.Begin(target, mode) && file.Write(bytes) && file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

}  // namespace host
