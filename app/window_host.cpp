// The window, in a build that has it.
#include "app/hosts.h"
#include "backends/sdl/desktop.h"

namespace app {

int RunWindow(const platform::RunOptions& options) { return platform::sdl::RunDesktop(options); }

}  // namespace app
