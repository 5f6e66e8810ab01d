// The hosts this program was built with, one entry each; main picks one by
// RunOptions::host. A host that was left out of the build says so.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "host/run/run_options.h"

namespace app {

// Plays the game in the window, in the player's folders and with the
// settings file under the options the command line `given`; the exit status.
int RunWindow(host::RunOptions options, const std::vector<std::string>& given);
// Plays the game headless (keysPath "-" reads the script from `in`).
int RunHeadless(const host::RunOptions& options, std::ostream& err, std::istream& in);

}  // namespace app
