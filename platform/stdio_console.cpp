// First cut: bytes as they are.
#include "platform/stdio_console.h"

#include <cstdio>

namespace platform {

void StdioConsole::Message(std::string_view cp437) {
  std::fwrite(cp437.data(), 1, cp437.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
