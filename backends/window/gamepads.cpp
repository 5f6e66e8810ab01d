/*
 * Passes what SDL's game controllers do to the player's keyboard, and sleeps for the window while
 * a pad is connected. Start brings the subsystem up and adds the player's mappings; after that
 * Handle, given one event at a time, keeps open_ in step with the pads that come and go. Buttons
 * go straight through, while stick positions are kept per pad. Rest only waits: what it finds
 * stays in SDL's queue for the caller to hand on.
 */
#include "backends/window/gamepads.h"

#include <poll.h>

#include <algorithm>
#include <ostream>
#include <thread>

namespace window {
namespace {

using host::PadButton;

// A button without a case gives no key, yet Handle still reports its press as kPressed.
std::optional<PadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::kA;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::kB;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::kRight;
    default: return std::nullopt;
  }
}

// The range is lopsided, so each side has its own divisor: -32768 gives -1, 32767 gives 1.
float AxisShare(Sint16 value) { return value < 0 ? value / 32768.0f : value / 32767.0f; }

}  // namespace

void Gamepads::Start() {
  if (tried_) return;
  // Set before the attempt, so that a failure is reported once and not tried again.
  tried_ = true;
  // A is the button at the bottom and B the one on the right, whatever
  // their labels say (a Nintendo pad has them the other way round).
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    err_ << "minibana: no gamepads: " << SDL_GetError() << "\n";
    return;
  }
  started_ = true;
  std::error_code ec;
  if (!mappings_.empty() && std::filesystem::exists(mappings_, ec)) {
    // A directory passes exists() but not this test; SDL_SetError returns -1, so it is reported
    // below as "not a file". A missing file is passed over silently.
    const int added = std::filesystem::is_regular_file(mappings_, ec)
                          ? SDL_GameControllerAddMappingsFromFile(mappings_.c_str())
                          : SDL_SetError("not a file");
    if (added < 0)
      err_ << "minibana: cannot read the gamepad mappings in " << mappings_.string() << ": " << SDL_GetError()
           << "; SDL's own are used\n";
    else if (added == 0)
      err_ << "minibana: " << mappings_.string() << " has no gamepad mapping for " << SDL_GetPlatform()
           << "; SDL's own are used\n";
  }
}

Gamepads::~Gamepads() {
  // The pads are closed while their subsystem still runs.
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Gamepads::Seen Gamepads::Handle(const SDL_Event& e, host::PlayerKeyboard* keys) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // SDL says so again when a mapping comes for a pad already open.
      if (open_.count(SDL_JoystickGetDeviceInstanceID(e.cdevice.which))) return Seen::kNothing;
      // Here `which` is a device index, but the later events carry the instance id, so that id is
      // the map's key. A pad that fails to open gets no entry.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = {c};
      return Seen::kNothing;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = open_.find(e.cdevice.which);
      if (it == open_.end()) return Seen::kNothing;
      SDL_GameControllerClose(it->second.controller);
      open_.erase(it);
      if (keys) keys->PadGone();
      return Seen::kNothing;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (const auto b = ButtonOf(e.cbutton.button); b && keys) keys->Pad(*b, down);
      return down ? Seen::kPressed : Seen::kNothing;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = open_.find(e.caxis.which);
      if (it == open_.end()) return Seen::kNothing;
      Pad& pad = it->second;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.x = AxisShare(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.y = AxisShare(e.caxis.value);
      else return Seen::kNothing;
      // An event brings one axis; the other is the last one stored.
      if (keys) keys->PadStick(pad.x, pad.y);
      return Seen::kNothing;
    }
    case SDL_CONTROLLERDEVICEREMAPPED:
      return Seen::kNothing;
    default:
      return Seen::kOther;
  }
}

void Gamepads::Rest(int display, std::optional<WallTime> timeout) {
  using Clock = std::chrono::steady_clock;
  // Fixed once, so that the rounds below cannot stretch the timeout.
  const std::optional<Clock::time_point> end =
      timeout ? std::optional(Clock::now() + *timeout) : std::nullopt;
  // Whatever the window system has sent so far is in SDL's queue after
  // this, so that its connection is quiet until it sends more.
  SDL_PumpEvents();
  for (;;) {
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    std::chrono::milliseconds wait = kPollEvery;
    if (end) {
      // Rounded up, so that 0.4 ms left still waits 1 ms and does not end early. A timeout of 70
      // ms waits about 30, 30 and 10.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*end - Clock::now());
      if (left.count() <= 0) return;
      wait = std::min(wait, left);
    }
    if (display < 0) {
      std::this_thread::sleep_for(wait);
      SDL_PumpEvents();
      continue;
    }
    pollfd connection{display, POLLIN, 0};
    // Only 0, a quiet connection, goes on to the pads. A failed or interrupted poll returns too,
    // so the caller may wake with no event queued.
    if (poll(&connection, 1, static_cast<int>(wait.count())) != 0) return;
    SDL_JoystickUpdate();
  }
}

}  // namespace window
