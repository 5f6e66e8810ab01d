// Command line: picks a back end, wires it to the game, runs it.
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>

#include "app/cli.h"
#include "app/places.h"
#include "app/settings.h"
#include "platform/headless/runner.h"
#ifdef MINIBANA_DESKTOP
#include "platform/sdl/desktop.h"
#endif

namespace {

// The window game lives in the player's folders: its scores in the data
// folder, its settings in the config folder, screenshots with the pictures.
int RunDesktop(platform::RunOptions options, const std::vector<std::string>& given) {
#ifdef MINIBANA_DESKTOP
  const app::Environment env = app::ProcessEnvironment();
  const std::optional<app::Places> places = app::FindPlaces(env);
  platform::sdl::DesktopSession session;
  if (places) {
    app::TakeSettingsFile(places->ConfigFile(), given, options, std::cerr);
    if (std::find(given.begin(), given.end(), "--scores") == given.end()) {
      options.scoresPath = places->ScoreFile().string();
      session.scoresFolder = places->dataDir;
    }
    session.screenshotFolder = [places = *places, env] {
      return app::ScreenshotFolder(places, env, app::XdgUserDirPictures(env));
    };
  }
  const int status = platform::sdl::RunDesktop(options, session);
  if (places && (session.fullscreen || session.volume || session.mute)) {
    app::Settings changes;
    changes.fullscreen = session.fullscreen;
    changes.volume = session.volume;
    changes.mute = session.mute;
    std::string why;
    if (!app::SaveSettingsFile(places->ConfigFile(), changes, &why))
      std::cerr << "minibana: cannot save the settings in " << places->ConfigFile().string() << ": " << why << "\n";
  }
  return status;
#else
  (void)options;
  (void)given;
  std::cerr << "minibana: built without the window (MINIBANA_DESKTOP=OFF); use --headless\n";
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  try {
    auto cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!cl.options) return cl.exitStatus;
    platform::RunOptions options = *cl.options;
    if (options.headless) return platform::headless::Run(options, std::cerr, std::cin);
    // A headless run is a pure function of its script, and keeps its score
    // file where it runs: only the window takes the player's folders.
    return RunDesktop(options, cl.given);
  } catch (const std::exception& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return 1;
  }
}
