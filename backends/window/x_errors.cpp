// Xlib is reached through the library SDL already loaded (never linked here),
// so the game still starts where there is no X at all.
#include "backends/window/x_errors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace window {
namespace {

std::atomic<int> gErrors{0};

int OnXError(Display*, XErrorEvent* e) {
  if (gErrors.fetch_add(1) == 0)
    std::fprintf(stderr, "minibana: X error %d on request %d ignored\n", e->error_code, e->request_code);
  return 0;
}

}  // namespace

namespace {

bool SetHandlerIn(void* xlib) {
  using SetHandler = XErrorHandler (*)(XErrorHandler);
  auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"));
  if (set) set(OnXError);
  return set != nullptr;
}

}  // namespace

bool KeepXErrorsHarmless() {
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return false;
  const bool set = SetHandlerIn(xlib);
  dlclose(xlib);  // only drops the reference NOLOAD took; SDL keeps it loaded
  return set;
}

bool KeepXErrorsHarmlessFromTheStart() {
  if (!std::getenv("DISPLAY")) return false;
  // Kept loaded for the rest of the program: the handler lives in it.
  static void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
  return xlib && SetHandlerIn(xlib);
}

int XErrorsSeen() { return gErrors.load(); }

}  // namespace window
