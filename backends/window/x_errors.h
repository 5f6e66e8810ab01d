// X errors that must not end the game. Xlib's own handler prints a protocol
// error and exits the process with status 1; an error that comes from a race
// with the X server (a request about a window that is already gone, as when
// the window is being closed) is harmless to the game, and a player closing
// the window must still get status 0 and an intact score file.
#pragma once

namespace window {

// Puts a handler in front of Xlib's that notes the first X error on standard
// error and lets the game go on. Does nothing where Xlib is not loaded (a
// Wayland session, no display). Returns whether the handler is in place.
bool KeepXErrorsHarmless();

// The same before SDL's video starts, loading Xlib for it where there is an
// X display. SDL keeps the handler it finds when it opens the display and
// puts it back as it closes it, when the errors of its last requests (an
// event sent to a window already gone) arrive: that must be this handler,
// not Xlib's, which would end a game that closed cleanly with status 1.
bool KeepXErrorsHarmlessFromTheStart();

// How many X errors the handler has seen (for tests).
int XErrorsSeen();

}  // namespace window
