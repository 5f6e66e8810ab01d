// Ctrl+C and the end of a session (SIGINT, SIGTERM) in a window that sleeps
// in the window system, and the run's last word in a message box.
#pragma once

#include <string>
#include <thread>

#include <signal.h>

namespace window {

// While it lives, SIGINT and SIGTERM only raise a flag and wake the
// window's wait; the run ends at its next hand-over. They are taken by a
// thread of its own that sleeps until one comes, so that the main thread can
// sleep in the window system for as long as nothing happens. Made before SDL
// starts any thread, so that every thread inherits the mask.
class SignalGuard {
 public:
  SignalGuard();
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Has a signal come?
  static bool Caught();

 private:
  sigset_t old_{};
  std::thread waiter_;
};

// Shows the run's last word to a player with no terminal; `status` is the
// program's exit status, which a signal while the box shows ends it with
// (the box's own loop never hears of the signal).
void ShowMessageBox(const std::string& text, int status);

}  // namespace window
