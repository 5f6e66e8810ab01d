// Command line: picks a back end, wires it to the game, runs it.
#include <exception>
#include <iostream>

#include "app/cli.h"
#include "app/hosts.h"
#include "app/places.h"
#include "app/settings.h"

int main(int argc, char** argv) {
  try {
    auto cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!cl.options) return cl.exitStatus;
    platform::RunOptions options = *cl.options;
    switch (options.host) {
      case platform::Host::kHeadless:
        return app::RunHeadless(options, std::cerr, std::cin);
      case platform::Host::kWindow:
        // A headless run is a pure function of its script; only the window
        // takes the player's settings.
        if (auto places = app::FindPlaces(app::ProcessEnvironment()))
          app::TakeSettingsFile(places->ConfigFile(), cl.given, options, std::cerr);
        return app::RunWindow(options);
    }
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return 1;
  }
}
