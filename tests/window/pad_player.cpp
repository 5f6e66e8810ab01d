// The window game with a gamepad that a test holds: the program's own window
// run (its command line, the player's folders), beside a thread that reads
// the test's hand from a file (a FIFO) and plays it on a virtual controller
// that SDL takes for a real one. One command a line:
//   attach | detach                 the pad comes and goes (hot-plug)
//   press BUTTON | release BUTTON   a, b, start, up, down, left, right
//   stick X Y                       the left stick, each from -1 to 1
// At attach it says on standard error the name SDL's mappings give the pad.
//
//   pad_player --guid               prints the pad's GUID as a mapping file has it
//   pad_player HAND ARGS...         plays minibana ARGS with the hand in HAND
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli.h"
#include "app/hosts.h"

namespace {

constexpr const char* kName = "minibana test pad";

int Attach() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  // Every button and axis there, numbered as SDL numbers them.
  desc.button_mask = (1u << desc.nbuttons) - 1;
  desc.axis_mask = (1u << desc.naxes) - 1;
  desc.name = kName;
  return SDL_JoystickAttachVirtualEx(&desc);
}

const std::map<std::string, int> kButtons = {
    {"a", SDL_CONTROLLER_BUTTON_A},          {"b", SDL_CONTROLLER_BUTTON_B},
    {"start", SDL_CONTROLLER_BUTTON_START},  {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN}, {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

Sint16 Axis(double v) { return static_cast<Sint16>(std::lround(std::fmax(-1, std::fmin(1, v)) * 32767)); }

// The hand: commands from `path` until its writer closes it.
void Play(const std::string& path) {
  // The window run starts SDL's joysticks; the hand waits for that.
  while (!SDL_WasInit(SDL_INIT_JOYSTICK)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(path);
  SDL_Joystick* pad = nullptr;
  int index = -1;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "attach" && !pad) {
      index = Attach();
      pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
      const char* name = pad ? SDL_GameControllerNameForIndex(index) : nullptr;
      std::cerr << "pad: " << (name ? name : pad ? "not a game controller" : SDL_GetError()) << std::endl;
    } else if (what == "detach" && pad) {
      SDL_JoystickClose(pad);
      pad = nullptr;
      SDL_JoystickDetachVirtual(index);
    } else if ((what == "press" || what == "release") && pad) {
      std::string name;
      words >> name;
      if (auto it = kButtons.find(name); it != kButtons.end())
        SDL_JoystickSetVirtualButton(pad, it->second, what == "press" ? SDL_PRESSED : SDL_RELEASED);
    } else if (what == "stick" && pad) {
      double x = 0, y = 0;
      words >> x >> y;
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, Axis(x));
      SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, Axis(y));
    } else if (!what.empty()) {
      std::cerr << "pad_player: cannot do \"" << line << "\"" << std::endl;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--guid") {
    SDL_Init(SDL_INIT_JOYSTICK);
    const int index = Attach();
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    // As mapping files write it: without the check sum of the name (its
    // third and fourth bytes), which SDL leaves out when it matches.
    std::string written = guid;
    if (written.size() == 32) written.replace(4, 4, "0000");
    std::cout << written << "\n";
    SDL_Quit();
    return index >= 0 ? 0 : 1;
  }
  if (argc < 2) {
    std::cerr << "usage: pad_player --guid | pad_player HAND [minibana options]\n";
    return 2;
  }
  // The program's own command line, without the hand.
  std::vector<char*> args = {argv[0]};
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  auto cl = app::ParseCommandLine(static_cast<int>(args.size()), args.data(), std::cout, std::cerr);
  if (!cl.options) return cl.exitStatus;
  std::thread hand(Play, std::string(argv[1]));
  hand.detach();  // it ends with the program, in the middle of a read
  return app::RunWindow(*cl.options, cl.given);
}
