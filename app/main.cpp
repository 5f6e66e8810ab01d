// Command line: picks a back end, wires it to the game, runs it.
#include <exception>
#include <iostream>

#include "app/cli.h"
#include "app/places.h"
#include "app/settings.h"
#include "platform/headless/runner.h"
#ifdef MINIBANA_DESKTOP
#include "platform/sdl/desktop.h"
#endif

namespace {

int RunDesktop(const platform::RunOptions& options) {
#ifdef MINIBANA_DESKTOP
  return platform::sdl::RunDesktop(options);
#else
  (void)options;
  std::cerr << "minibana: built without the window (MINIBANA_DESKTOP=OFF); use --headless\n";
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  try {
    auto cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!cl.options) return cl.exitStatus;
    platform::RunOptions options = *cl.options;
    if (options.headless) return platform::headless::Run(options, std::cerr, std::cin);
    // A headless run is a pure function of its script; only the window
    // takes the player's settings.
    if (auto places = app::FindPlaces(app::ProcessEnvironment()))
      app::TakeSettingsFile(places->ConfigFile(), cl.given, options, std::cerr);
    return RunDesktop(options);
  } catch (const std::exception& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return 1;
  }
}
