// The window, in a build that has it. The window game lives in the player's
// folders: its scores in the data folder, its settings and a player's own
// gamepad mappings in the config folder, screenshots with the pictures. Built
// as a module of its own (minibana-window.so), which the program loads only
// when it opens a window (app/window_module.cpp).
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>

#include "app/hosts.h"
#include "app/places.h"
#include "app/settings.h"
#include "backends/window/run.h"
#include "host/run/exit_codes.h"

namespace app {

int RunWindow(host::RunOptions options, const std::vector<std::string>& given) {
  const Environment env = ProcessEnvironment();
  const std::optional<Places> places = FindPlaces(env);
  window::WindowSession session;
  if (places) {
    TakeSettingsFile(places->ConfigFile(), given, options, std::cerr);
    if (std::find(given.begin(), given.end(), "--scores") == given.end()) {
      options.scoresPath = places->ScoreFile().string();
      session.scoresFolder = places->dataDir;
    }
    session.screenshotFolder = [places = *places, env] { return ScreenshotFolder(places, env, XdgUserDirPictures(env)); };
    session.padMappings = places->PadMappingsFile();
  }
  const int status = window::RunWindow(options, session);
  if (places && (session.fullscreen || session.volume || session.mute)) {
    Settings changes;
    changes.fullscreen = session.fullscreen;
    changes.volume = session.volume;
    changes.mute = session.mute;
    std::string why;
    if (!SaveSettingsFile(places->ConfigFile(), changes, &why))
      std::cerr << "minibana: cannot save the settings in " << places->ConfigFile().string() << ": " << why << "\n";
  }
  return status;
}

}  // namespace app

// The module's one entry, which app/window_module.cpp looks up; a failure
// inside ends here as it would in main.
extern "C" __attribute__((visibility("default"))) int minibana_window_main(
    const host::RunOptions* options, const std::vector<std::string>* given) {
  try {
    return app::RunWindow(*options, *given);
  } catch (const std::exception& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return host::exit_code::kFailure;
  }
}
