#include "backends/sdl/gamepads.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <ostream>
#include <thread>

namespace platform::sdl {
namespace {

using namespace std::chrono_literals;
using host::PadButton;

// After the devices changed, SDL looks again this long after: the system
// makes a device's file first and lets us open it a moment later.
constexpr std::array<Gamepads::WallTime, 3> kLooks = {250ms, 1000ms, 3000ms};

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

float AxisShare(Sint16 value) { return value < 0 ? value / 32768.0f : value / 32767.0f; }

}  // namespace

// The folder of input devices, watched by a thread of its own: SDL notices a
// new pad only when it looks, and a window at rest looks at nothing until
// something wakes it. The thread sleeps until a device comes or goes and
// then sends the window an event.
class DeviceWatch {
 public:
  explicit DeviceWatch(Uint32 eventType) {
    notify_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (notify_ < 0) return;
    stop_ = eventfd(0, EFD_CLOEXEC);
    if (stop_ < 0 || inotify_add_watch(notify_, "/dev/input", IN_CREATE | IN_DELETE) < 0) return;
    thread_ = std::thread([this, eventType] { Run(eventType); });
  }
  ~DeviceWatch() {
    if (thread_.joinable()) {
      const std::uint64_t one = 1;
      [[maybe_unused]] const auto written = write(stop_, &one, sizeof one);
      thread_.join();
    }
    if (notify_ >= 0) close(notify_);
    if (stop_ >= 0) close(stop_);
  }
  DeviceWatch(const DeviceWatch&) = delete;
  DeviceWatch& operator=(const DeviceWatch&) = delete;

 private:
  void Run(Uint32 eventType) {
    pollfd fds[2] = {{notify_, POLLIN, 0}, {stop_, POLLIN, 0}};
    for (;;) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents != 0) return;
      alignas(inotify_event) char changes[4096];
      while (read(notify_, changes, sizeof changes) > 0) {
      }
      SDL_Event e{};
      e.type = eventType;
      SDL_PushEvent(&e);
    }
  }

  int notify_ = -1;
  int stop_ = -1;
  std::thread thread_;
};

Gamepads::Gamepads(const std::filesystem::path& mappings, std::ostream& err) {
  // A is the button at the bottom and B the one on the right, whatever
  // their labels say (a Nintendo pad has them the other way round).
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    err << "minibana: no gamepads: " << SDL_GetError() << "\n";
    return;
  }
  started_ = true;
  std::error_code ec;
  if (!mappings.empty() && std::filesystem::exists(mappings, ec)) {
    const int added = SDL_GameControllerAddMappingsFromFile(mappings.c_str());
    if (added < 0)
      err << "minibana: cannot read the gamepad mappings in " << mappings.string() << ": " << SDL_GetError()
          << "; SDL's own are used\n";
    else if (added == 0)
      err << "minibana: " << mappings.string() << " has no gamepad mapping for " << SDL_GetPlatform()
          << "; SDL's own are used\n";
  }
  deviceEvent_ = SDL_RegisterEvents(1);
  if (deviceEvent_ != static_cast<Uint32>(-1)) watch_ = std::make_unique<DeviceWatch>(deviceEvent_);
}

Gamepads::~Gamepads() {
  watch_.reset();
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Gamepads::Seen Gamepads::Handle(const SDL_Event& e, host::PlayerKeyboard* keys, WallTime now) {
  if (watch_ && e.type == deviceEvent_) {
    changed_ = now;
    looks_ = 0;
    return Seen::kNothing;
  }
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // SDL says so again when a mapping comes for a pad already open.
      if (open_.count(SDL_JoystickGetDeviceInstanceID(e.cdevice.which))) return Seen::kNothing;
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
      if (keys) keys->PadStick(pad.x, pad.y);
      return Seen::kNothing;
    }
    case SDL_CONTROLLERDEVICEREMAPPED:
      return Seen::kNothing;
    default:
      return Seen::kOther;
  }
}

std::optional<Gamepads::WallTime> Gamepads::LookAgainAt() const {
  if (!changed_ || looks_ >= static_cast<int>(kLooks.size())) return std::nullopt;
  return *changed_ + kLooks[looks_];
}

void Gamepads::Looked(WallTime now) {
  while (changed_ && looks_ < static_cast<int>(kLooks.size()) && now >= *changed_ + kLooks[looks_]) ++looks_;
}

}  // namespace platform::sdl
