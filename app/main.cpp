// Command line: picks a back end, wires it to the game, runs it.
#include <exception>
#include <iostream>

#include "app/cli.h"
#include "platform/headless/runner.h"

namespace {

// The window back end plugs in here.
int RunDesktop(const platform::RunOptions&) {
  std::cerr << "minibana: the window is not built yet; use --headless\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    auto cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!cl.options) return cl.exitStatus;
    const platform::RunOptions& options = *cl.options;
    if (options.headless) return platform::headless::Run(options, std::cerr, std::cin);
    return RunDesktop(options);
  } catch (const std::exception& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return 1;
  }
}
