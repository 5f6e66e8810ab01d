// The window, in a build without it (MINIBANA_DESKTOP=OFF).
#include <iostream>

#include "app/hosts.h"
#include "backends/headless/runner.h"

namespace app {

int RunWindow(platform::RunOptions, const std::vector<std::string>&) {
  std::cerr << "minibana: built without the window (MINIBANA_DESKTOP=OFF); use --headless\n";
  return platform::headless::kExitUsage;
}

}  // namespace app
