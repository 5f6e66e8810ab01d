// The score file on disk, as a RecordFile. A save never leaves a damaged
// file: the new record goes to a file of its own beside the old one and
// replaces it in one step only once it is complete and on disk.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "host/files/atomic_file.h"
#include "platform/storage.h"
#include "scores/score_table.h"

namespace host {

class FileRecordFile : public platform::RecordFile {
 public:
  // recordSize: a save replaces the file only when exactly this many bytes
  // were written (the score file's record by default).
  explicit FileRecordFile(std::string path, std::size_t recordSize = scores::kRecordSize)
      : path_(std::move(path)), recordSize_(recordSize) {}
  ~FileRecordFile() override;  // an unfinished save is thrown away
  FileRecordFile(const FileRecordFile&) = delete;
  FileRecordFile& operator=(const FileRecordFile&) = delete;

  // A regular file, for reading. One marked read-only (without any write
  // permission, whoever runs the game) or that cannot be written is read all
  // the same: the game plays with its table, and its saves fail (Create),
  // leaving the file as it is; `onReadOnly` hears of it once. Fails for a
  // file that cannot be read (no read permission at all, whoever runs the
  // game).
  bool OpenExisting() override;
  // Starts a save: a new file beside the target. Fails when the target is
  // there but is no regular file with write permission, or when no file
  // can be made in its directory. A writable target in a directory that
  // lets no new file be made (a shared score file) is saved in place.
  bool Create() override;
  std::size_t ReadRecord(std::span<std::uint8_t> record) override;
  // During a save, writes the whole record (short writes and interruptions
  // are carried on); a failure spoils the save.
  bool WriteRecord(std::span<const std::uint8_t> record) override;
  // Ends a save: a complete record is flushed to disk and takes the
  // target's place at once; anything else is thrown away and the old file
  // stays as it was. Returns whether the file now holds the new record.
  // In place, the record's room is made sure of before a byte changes, so
  // a full disk still leaves the old file; only a crash during the one
  // write itself could mix old and new bytes.
  bool Close() override;
  const std::string& Path() const { return path_; }
  // Why the last Create failed, as an errno value (0 before any failure).
  int CreateError() const { return error_; }
  // Was the file found readable but not writable? Then no save will reach it.
  bool ReadOnly() const { return readOnly_; }
  std::function<void()> onReadOnly;
  // What a host tells the player then, once.
  std::string ReadOnlyNote() const;

  // For tests: called when the new file is complete and on disk, just before
  // it replaces the old one. Returning false abandons the save at that
  // point, as a crash or a failing disk would.
  std::function<bool()> faultBeforeReplace;

 private:
  enum class Mode { Closed, Reading, Saving, SavingInPlace };
  bool Failed(int error) {
    error_ = error;
    return false;
  }
  void Discard();
  bool CloseInPlace();

  std::string path_;
  std::size_t recordSize_;
  Mode mode_ = Mode::Closed;
  int fd_ = -1;                  // the file being read, or saved in place
  std::string target_;           // what a save replaces: the path, or the file a link there names
  FileReplacement replacement_;  // the new file while a save is under way
  std::size_t written_ = 0;
  bool writeFailed_ = false;
  std::string inPlace_;  // the record of a save in place, written at Close
  int error_ = 0;
  bool readOnly_ = false;
};

}  // namespace host
