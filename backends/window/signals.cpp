#include "backends/window/signals.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>

namespace window {
namespace {

volatile std::sig_atomic_t gSignal = 0;
// While the closing message box shows, the run is over and its exit status
// known (-1 otherwise).
std::atomic<int> gExitOnSignal{-1};

}  // namespace

SignalGuard::SignalGuard() {
  gSignal = 0;
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGUSR2);  // the guard's own: time to go
  pthread_sigmask(SIG_BLOCK, &set, &old_);
  waiter_ = std::thread([set] {
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) != 0 || sig == SIGUSR2) return;
      gSignal = sig;
      if (const int status = gExitOnSignal.load(); status >= 0) std::_Exit(status);
      if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
      }
    }
  });
}

SignalGuard::~SignalGuard() {
  pthread_kill(waiter_.native_handle(), SIGUSR2);
  waiter_.join();
  // A signal that came after the waiter went is taken here, so that it
  // cannot end the program once the mask is lifted: the run is over.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  const timespec now{};
  while (sigtimedwait(&set, nullptr, &now) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

bool SignalGuard::Caught() { return gSignal != 0; }

void ShowMessageBox(const std::string& text, int status) {
  std::cerr.flush();
  gExitOnSignal = status;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "minibana", text.c_str(), nullptr) != 0)
    std::cerr << "minibana: no message box (" << SDL_GetError() << ")\n";
  gExitOnSignal = -1;
}

}  // namespace window
