// The keyboard's type-ahead buffer, bounded like the BIOS one: 15
// keystrokes, a cursor key's 0 and scan code being one keystroke; a keystroke
// that does not fit is lost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

namespace host {

class TypeAhead {
 public:
  // The BIOS buffer had room for 16 and kept one free to tell full from empty.
  static constexpr std::size_t kKeystrokes = 15;

  // Keystrokes in a row, a 0 and the code after it being one: all of them,
  // or none when they do not all fit.
  bool Push(std::span<const std::uint8_t> codes) {
    std::size_t strokes = 0;
    for (std::size_t i = 0; i < codes.size(); i += codes[i] == 0 && i + 1 < codes.size() ? 2 : 1) ++strokes;
    if (strokes == 0 || strokes_.size() + strokes > kKeystrokes) return false;
    for (std::size_t i = 0; i < codes.size();) {
      Stroke s;
      s.count = codes[i] == 0 && i + 1 < codes.size() ? 2 : 1;
      for (std::size_t k = 0; k < s.count; ++k) s.codes[k] = codes[i + k];
      strokes_.push_back(s);
      i += s.count;
    }
    return true;
  }
  // Ctrl+Break: the BIOS empties the buffer and stores one keystroke of
  // 0000h, read as 0 and then 0. A cursor key's scan code that a read has
  // already taken apart stays: DOS holds it, not the buffer.
  void Break() {
    strokes_.clear();
    strokes_.push_back({{0, 0}, 2});
  }
  bool Empty() const { return !second_ && strokes_.empty(); }
  std::size_t Keystrokes() const { return strokes_.size(); }
  // Reading the 0 of a cursor key takes the keystroke out of the buffer, as
  // DOS's read-key did; its scan code waits apart for the next read.
  std::uint8_t Pop() {
    if (second_) {
      const std::uint8_t c = *second_;
      second_.reset();
      return c;
    }
    const Stroke s = strokes_.front();
    strokes_.pop_front();
    if (s.count == 2) second_ = s.codes[1];
    return s.codes[0];
  }

 private:
  struct Stroke {
    std::array<std::uint8_t, 2> codes{};
    std::uint8_t count = 0;
  };
  std::deque<Stroke> strokes_;
  std::optional<std::uint8_t> second_;
};

}  // namespace host
