// The text console of a terminal: messages go to standard error.
#pragma once

#include "platform/console.h"

namespace platform {

class StdioConsole : public Console {
 public:
  void Message(std::string_view cp437) override;
};

}  // namespace platform
