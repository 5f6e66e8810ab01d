// The window, in a build that has it. The window game lives in the player's
// folders: its scores in the data folder, its settings and a player's own
// gamepad mappings in the config folder, screenshots with the pictures.
#include <algorithm>
#include <iostream>
#include <optional>

#include "app/hosts.h"
#include "app/places.h"
#include "app/settings.h"
#include "backends/sdl/desktop.h"

namespace app {

int RunWindow(platform::host::RunOptions options, const std::vector<std::string>& given) {
  const Environment env = ProcessEnvironment();
  const std::optional<Places> places = FindPlaces(env);
  platform::sdl::DesktopSession session;
  if (places) {
    TakeSettingsFile(places->ConfigFile(), given, options, std::cerr);
    if (std::find(given.begin(), given.end(), "--scores") == given.end()) {
      options.scoresPath = places->ScoreFile().string();
      session.scoresFolder = places->dataDir;
    }
    session.screenshotFolder = [places = *places, env] { return ScreenshotFolder(places, env, XdgUserDirPictures(env)); };
    session.padMappings = places->PadMappingsFile();
  }
  const int status = platform::sdl::RunDesktop(options, session);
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
