// The window's X error guard, against a real X server: a request about a
// window that does not exist (as when a close races with the server) must be
// noted and survived, where Xlib's own handler would end the process with 1;
// also when its error arrives only as SDL closes its display, after SDL has
// put back the handler it found when it opened it.
// Usage: x_error_check   (needs DISPLAY; exit 0 when the guard holds)
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <string_view>

#include "backends/window/x_errors.h"

int main() {
  window::KeepXErrorsHarmlessFromTheStart();
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || std::string_view(SDL_GetCurrentVideoDriver()) != "x11") {
    std::fprintf(stderr, "x_error_check: no X11 video (%s)\n", SDL_GetError());
    return 77;
  }
  SDL_Window* window = SDL_CreateWindow("x_error_check", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    std::fprintf(stderr, "x_error_check: no X11 window (%s)\n", SDL_GetError());
    return 1;
  }
  if (!window::KeepXErrorsHarmless()) {
    std::fprintf(stderr, "x_error_check: the guard found no Xlib\n");
    return 1;
  }
  Display* display = info.info.x11.display;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = 0x1fffffff;  // no such window
  e.xclient.format = 32;
  XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
  XSync(display, False);
  if (window::XErrorsSeen() != 1) {
    std::fprintf(stderr, "x_error_check: %d X errors seen, 1 expected\n", window::XErrorsSeen());
    return 1;
  }
  // Another such request, its error still on its way when SDL shuts down.
  XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
  XFlush(display);
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (window::XErrorsSeen() != 2) {
    std::fprintf(stderr, "x_error_check: %d X errors seen by the end, 2 expected\n", window::XErrorsSeen());
    return 1;
  }
  return 0;
}
