/*
 * Keeps one score record in memory and mirrors it to the page through two imported calls. A read
 * runs OpenExisting, ReadRecord, Close; a save runs Create, WriteRecord in one or more pieces,
 * Close, and nothing reaches record_ or the page until that Close.
 */
#include "backends/web/storage.h"

#include <algorithm>
#include <utility>

extern "C" {
int mb_js_scores_read(std::uint8_t* out, int size, const char* name);
int mb_js_scores_write(const std::uint8_t* data, int size, const char* name);
}

namespace web {

bool BrowserRecordFile::OpenExisting() {
  // The storage first, as another page of the same site may have saved
  // since; the record of this visit where the browser keeps nothing.
  std::vector<std::uint8_t> stored(recordSize_);
  if (mb_js_scores_read(stored.data(), static_cast<int>(stored.size()), name_.c_str()) ==
      static_cast<int>(recordSize_)) {
    record_ = std::move(stored);
    known_ = true;
  }
  if (!known_) return false;
  mode_ = Mode::Reading;
  return true;
}

bool BrowserRecordFile::Create() {
  mode_ = Mode::Saving;
  pending_.clear();
  return true;
}

std::size_t BrowserRecordFile::ReadRecord(std::span<std::uint8_t> record) {
  if (mode_ != Mode::Reading) return 0;
  std::size_t n = std::min(record.size(), record_.size());
  std::copy_n(record_.begin(), n, record.begin());
  return n;
}

bool BrowserRecordFile::WriteRecord(std::span<const std::uint8_t> record) {
  if (mode_ != Mode::Saving) return false;
  pending_.insert(pending_.end(), record.begin(), record.end());
  return true;
}

bool BrowserRecordFile::Close() {
  Mode mode = std::exchange(mode_, Mode::Closed);
  if (mode != Mode::Saving) return true;
  if (pending_.size() != recordSize_) return false;
  // Memory takes the record before the page is asked, so after a refused write Close returns
  // false, yet OpenExisting still finds the new scores if the page gives back no full record.
  record_ = pending_;
  known_ = true;
  return mb_js_scores_write(record_.data(), static_cast<int>(record_.size()), name_.c_str()) == 1;
}

}  // namespace web
