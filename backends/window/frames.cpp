#include "backends/window/frames.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "backends/window/quiet_stderr.h"
#include "backends/window/x_errors.h"
#include "host/run/run_session.h"

namespace window {

void StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  const char* kNoDisplay = "; without a display the game plays with --headless";
  KeepXErrorsHarmlessFromTheStart();
  int up;
  {
    QuietStandardError quiet;
    up = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (up != 0) throw host::HostError(std::string("cannot open a window (") + SDL_GetError() + ")" + kNoDisplay);
  // SDL falls back to windows that no one can see; a player who did not
  // ask for them by SDL_VIDEODRIVER would wait for a game that never shows.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
    throw host::HostError("cannot open a window: no display found" + std::string(kNoDisplay));
  if (driver == "x11") KeepXErrorsHarmless();
}

Frames::Frames(Screen& screen, const platform::Graphics& gfx)
    : screen_(screen), gfx_(gfx), base_(gfx.Generation()), presented_(base_) {}

void Frames::Open(platform::GameDuration now) {
  if (screen_.IsOpen()) return;
  StartVideo();
  try {
    screen_.Open();
  } catch (const std::runtime_error& e) {
    throw host::HostError(e.what());
  }
  SDL_StartTextInput();
  period_ = std::chrono::microseconds(screen_.FramePeriodUs());
  next_ = now;
}

// The window opens with the first picture, so that a run which ends before
// drawing anything (the score file failed) never shows one.
bool Frames::OpenForPicture(platform::GameDuration now) {
  if (screen_.IsOpen()) return true;
  if (gfx_.Generation() == base_) return false;
  Open(now);
  return true;
}

void Frames::Show() {
  if (gfx_.Generation() != presented_) {
    screen_.Present(gfx_);
    presented_ = gfx_.Generation();
  } else {
    screen_.Redraw();
  }
  redraw_ = false;
}

}  // namespace window
