// The text console, for messages before the graphics screen opens.
#pragma once

#include <string_view>

namespace platform {

class Console {
 public:
  virtual ~Console() = default;
  // Writes a code page 437 message as one line, in the console's own
  // encoding.
  virtual void Message(std::string_view cp437) = 0;
};

}  // namespace platform
