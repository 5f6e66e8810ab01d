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

namespace platform::sdl {

class TypeAhead {
 public:
  // The BIOS buffer had room for 16 and kept one free to tell full from empty.
  static constexpr std::size_t kKeystrokes = 15;

  // One keystroke: a code, or 0 and a scan code.
  bool Push(std::span<const std::uint8_t> keystroke) {
    if (keystroke.empty() || keystroke.size() > 2 || strokes_.size() == kKeystrokes) return false;
    Stroke s;
    s.count = static_cast<std::uint8_t>(keystroke.size());
    for (std::size_t i = 0; i < keystroke.size(); ++i) s.codes[i] = keystroke[i];
    strokes_.push_back(s);
    return true;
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

}  // namespace platform::sdl
