// Gamepads in the window: SDL's game controllers, known by SDL's own mapping
// database and by a player's gamecontrollerdb.txt, connected and
// disconnected while the game runs (SDL looks for new ones every three
// seconds while the window rests). Their buttons and left sticks go to the
// player's keyboard (host/player/gamepad.h), which makes keys of them.
#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <utility>

#include "host/player/player_keyboard.h"

namespace window {

class Gamepads {
 public:
  using WallTime = std::chrono::microseconds;
  // SDL reads a connected pad only when asked, and its own wait asks every
  // millisecond; while the game waits, the window asks this often.
  static constexpr std::chrono::milliseconds kPollEvery{30};

  // The mappings of `mappings` are added, when that file exists, once the
  // pads are started; `err` hears why a file could not be read, and why
  // there are no gamepads when SDL has none to give.
  Gamepads(std::filesystem::path mappings, std::ostream& err) : mappings_(std::move(mappings)), err_(err) {}
  // Starts SDL's game controllers (the first call; later ones do nothing).
  // Not before the game's first picture: looking for pads is no part of
  // showing it.
  void Start();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  bool Connected() const { return !open_.empty(); }

  // While a pad is connected and the game waits: sleeps until the window
  // system has something to say (on `display`, its connection, when there
  // is one), a pad has, something else came for the window, or `timeout`
  // is over. The pads are looked at alone every kPollEvery, the window
  // system only when it speaks, so that a wake-up costs little.
  void Rest(int display, std::optional<WallTime> timeout);

  // What a pad's event was, for the run.
  enum class Seen {
    kOther,      // not a pad's
    kNothing,    // a pad's, nothing more to do
    kPressed,    // a button went down (a closing picture ends at it)
  };
  // Opens and closes pads as they come and go, and gives `keys` (if any)
  // what they do.
  Seen Handle(const SDL_Event& e, host::PlayerKeyboard* keys);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float x = 0, y = 0;  // its left stick
  };
  std::map<SDL_JoystickID, Pad> open_;
  std::filesystem::path mappings_;
  std::ostream& err_;
  bool tried_ = false;
  bool started_ = false;
};

}  // namespace window
