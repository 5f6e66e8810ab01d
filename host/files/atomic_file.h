// Replacing a file on disk in one step. The new contents go to a file of
// their own beside the old one, are flushed to disk, and only then renamed
// over it; the folder is flushed last, as the rename reaches the disk only
// with it. A crash, a full disk or a failed write at any point leaves the
// old file as it was, and a failure leaves no new file behind.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace host {

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();  // an unfinished replacement is thrown away
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Makes the new file in `target`'s folder, with `mode` as the umask
  // allows. The target itself is not touched until Commit.
  bool Begin(const std::string& target, mode_t mode);
  // Gives the new file the permissions and owner of `old` (the file it
  // replaces), whatever the umask; an owner that cannot be given is kept.
  void TakeOver(const struct stat& old);
  // Writes all of `bytes`, carrying on after short writes and
  // interruptions. A write that fails throws the new file away.
  bool Write(std::span<const std::uint8_t> bytes);
  bool Write(std::string_view bytes);
  // Flushes the new file, closes it and renames it over the target, then
  // flushes the folder. `beforeReplace`, when given, is asked just before
  // the rename; false abandons the replacement there. Any failure throws
  // the new file away.
  bool Commit(const std::function<bool()>& beforeReplace = {});
  // Throws the new file away; the target stays as it was.
  void Abandon();

  bool Active() const { return fd_ >= 0 || !temp_.empty(); }
  // Why the last step failed, as an errno value (0 before any failure).
  int Error() const { return error_; }

 private:
  bool Failed(int error);

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  int error_ = 0;
};

// fsync(fd), asked again when a signal interrupts it.
int FsyncRetrying(int fd);

// `target` holds exactly `bytes` afterwards (a new file made with `mode`,
// as the umask allows), or is left as it was. False with the errno value in
// `error` when it could not be replaced.
bool ReplaceFile(const std::string& target, std::string_view bytes, mode_t mode, int* error);

}  // namespace host
