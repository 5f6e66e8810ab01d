// Gamepads in the window: SDL's game controllers, known by SDL's own mapping
// database and by a player's gamecontrollerdb.txt, connected and
// disconnected while the game runs. Their buttons and left sticks go to the
// player's keyboard (host/gamepad.h), which makes keys of them.
#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>

#include "host/player_keyboard.h"

namespace platform::sdl {

class DeviceWatch;

class Gamepads {
 public:
  using WallTime = std::chrono::microseconds;
  // SDL reads a connected pad only when asked; while the game waits, the
  // window asks this often (SDL's own wait would ask every millisecond).
  static constexpr WallTime kPollEvery = std::chrono::milliseconds(10);

  // Starts SDL's game controllers and adds the mappings of `mappings` when
  // that file exists; says on `err` why a file could not be read, and why
  // there are no gamepads when SDL has none to give.
  Gamepads(const std::filesystem::path& mappings, std::ostream& err);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  bool Connected() const { return !open_.empty(); }

  // What a pad's event was, for the run.
  enum class Seen {
    kOther,      // not a pad's
    kNothing,    // a pad's, nothing more to do
    kPressed,    // a button went down (a closing picture ends at it)
  };
  // Opens and closes pads as they come and go, and gives `keys` (if any)
  // what they do; `now` is the run's wall time.
  Seen Handle(const SDL_Event& e, host::PlayerKeyboard* keys, WallTime now);
  // When SDL is to look at the devices again (its events pumped) after the
  // system said they changed: a pad's device is there a moment before it
  // may be opened. Looked() tells that SDL has looked at `now`.
  std::optional<WallTime> LookAgainAt() const;
  void Looked(WallTime now);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float x = 0, y = 0;  // its left stick
  };
  std::map<SDL_JoystickID, Pad> open_;
  bool started_ = false;
  Uint32 deviceEvent_ = 0;  // the watch's event
  std::unique_ptr<DeviceWatch> watch_;
  std::optional<WallTime> changed_;  // when the devices last changed
  int looks_ = 0;                    // looks since then
};

}  // namespace platform::sdl
