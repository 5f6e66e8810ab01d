// The command line: options into RunOptions, with --help and --version.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "host/run/exit_codes.h"
#include "host/run/run_options.h"

namespace app {

struct CommandLine {
  std::optional<host::RunOptions> options;  // empty: nothing to run
  int exitStatus = host::exit_code::kOk;    // the status then
  std::vector<std::string> given;           // the options named, of those a settings file may also hold
  std::string checkCourse;                  // --check-course FILE: check it, play nothing
};

// Reads argv (argv[0] is the program). Help and version go to `out`, faults
// to `err` (exit status 2).
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
