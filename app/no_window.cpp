// The window, in a build without it (MINIBANA_WINDOW=OFF).
#include <iostream>

#include "app/hosts.h"
#include "host/run/exit_codes.h"

namespace app {

int RunWindow(host::RunOptions, const std::vector<std::string>&) {
  std::cerr << "minibana: built without the window (MINIBANA_WINDOW=OFF); use --headless\n";
  return host::exit_code::kUsage;
}

}  // namespace app
