// The window, in a build without it (MINIBANA_DESKTOP=OFF).
#include <iostream>

#include "app/hosts.h"
#include "host/exit_codes.h"

namespace app {

int RunWindow(platform::host::RunOptions, const std::vector<std::string>&) {
  std::cerr << "minibana: built without the window (MINIBANA_DESKTOP=OFF); use --headless\n";
  return platform::host::exit_code::kUsage;
}

}  // namespace app
