// The window, loaded when it is asked for. SDL and the forty-odd libraries
// it brings with it (X11, Wayland, PulseAudio, ALSA, D-Bus ...) live in a
// module of their own, minibana-window.so (app/window_host.cpp), so that a
// headless run, which needs none of them, does not spend half its time
// loading them. The module lies next to the program in a build folder and
// in the library folder of an installed one.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/hosts.h"
#include "host/run/exit_codes.h"

namespace app {
namespace {

using WindowMain = int(const host::RunOptions*, const std::vector<std::string>*);

// Where the module may be: beside the program, then where an installation
// puts it (MINIBANA_WINDOW_MODULE, relative to the program's folder).
std::vector<std::filesystem::path> ModulePlaces() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path folder = ec ? std::filesystem::path(".") : program.parent_path();
  return {folder / "minibana-window.so", folder / MINIBANA_WINDOW_MODULE};
}

}  // namespace

int RunWindow(host::RunOptions options, const std::vector<std::string>& given) {
  std::string why;
  for (const std::filesystem::path& place : ModulePlaces()) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) continue;
    void* module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      why = dlerror();
      break;
    }
    // Never closed: SDL's threads and handlers live until the program ends.
    if (auto* run = reinterpret_cast<WindowMain*>(dlsym(module, "minibana_window_main"))) return run(&options, &given);
    why = place.string() + " is not minibana's window";
    break;
  }
  if (why.empty()) why = ModulePlaces().back().lexically_normal().string() + " is missing";
  std::cerr << "minibana: cannot open the window: " << why << " (--headless plays without it)\n";
  return host::exit_code::kFailure;
}

}  // namespace app
