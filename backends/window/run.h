// The game in a window: SDL2 picture, keyboard, gamepads and sound, game
// time on the wall clock.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "host/run/run_session.h"
#include "host/run/run_options.h"

namespace window {

// What the window takes from the program around it, and what it hands
// back at the end.
struct WindowSession {
  // The score file's folder, made once the game knows it can run (empty:
  // none to make).
  std::filesystem::path scoresFolder;
  // Where F12 saves its pictures, asked at the first F12 (unset: the
  // current folder).
  std::function<std::filesystem::path()> screenshotFolder;
  // A player's own gamepad mappings (SDL's gamecontrollerdb.txt), read when
  // the file exists.
  std::filesystem::path padMappings;
  // What the player changed while playing, as it was at the end; unset
  // where the end is as the start.
  std::optional<bool> fullscreen;
  std::optional<int> volume;
  std::optional<bool> mute;
};

// Plays the game in a window as `options` ask; returns the exit status
// (host/run/exit_codes.h).
int RunWindow(const host::RunOptions& options, const host::GameMain& game = game::RunGame);
int RunWindow(const host::RunOptions& options, WindowSession& session, const host::GameMain& game = game::RunGame);

}  // namespace window
