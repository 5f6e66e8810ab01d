// The keyboard's type-ahead buffer, bounded like the BIOS one: a key whose
// codes do not fit is lost whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

namespace platform::host {

class TypeAhead {
 public:
  static constexpr std::size_t kCodes = 16;

  bool Push(std::span<const std::uint8_t> codes) {
    if (codes.empty() || codes_.size() + codes.size() > kCodes) return false;
    codes_.insert(codes_.end(), codes.begin(), codes.end());
    return true;
  }
  bool Empty() const { return codes_.empty(); }
  std::uint8_t Pop() {
    std::uint8_t c = codes_.front();
    codes_.pop_front();
    return c;
  }

 private:
  std::deque<std::uint8_t> codes_;
};

}  // namespace platform::host
