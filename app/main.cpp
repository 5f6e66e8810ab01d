// Command line: picks a host, wires it to the game, runs it.
#include <exception>
#include <iostream>

#include "app/check_course.h"
#include "app/cli.h"
#include "app/hosts.h"
#include "host/run/exit_codes.h"

int main(int argc, char** argv) {
  try {
    auto cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!cl.checkCourse.empty()) return app::CheckCourseFile(cl.checkCourse, std::cout, std::cerr);
    if (!cl.options) return cl.exitStatus;
    const host::RunOptions& options = *cl.options;
    switch (options.host) {
      case host::Host::kHeadless:
        // A headless run is a pure function of its script, and keeps its
        // score file where it runs: only the window takes the player's
        // folders and settings.
        return app::RunHeadless(options, std::cerr, std::cin);
      case host::Host::kWindow:
        return app::RunWindow(options, cl.given);
    }
    return host::exit_code::kFailure;
  } catch (const std::exception& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return host::exit_code::kFailure;
  }
}
