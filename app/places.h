// Where a player's files live on a desktop, by the XDG base directory rules:
// the score file under the data folder, the settings under the config
// folder, screenshots in the pictures folder. Nothing here makes a folder or
// a file; the caller does that when it knows the game will run.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "host/course_files/course_identity.h"

namespace app {

// Reads one environment variable; empty when unset. Tests pass their own.
using Environment = std::function<std::string(const char* name)>;
Environment ProcessEnvironment();

struct Places {
  std::filesystem::path dataDir;    // $XDG_DATA_HOME/minibana, else ~/.local/share/minibana
  std::filesystem::path configDir;  // $XDG_CONFIG_HOME/minibana, else ~/.config/minibana
  std::filesystem::path ScoreFile() const { return dataDir / host::kOriginalScoreFile; }
  std::filesystem::path ConfigFile() const { return configDir / "minibana.conf"; }
  // SDL's gamepad mappings, for pads SDL does not know itself.
  std::filesystem::path PadMappingsFile() const { return configDir / "gamecontrollerdb.txt"; }
};

// The player's folders. A relative XDG_* value is ignored, as the rules
// say. Without HOME (and without the XDG variables), the account's home
// from the password database; without that either, nullopt.
std::optional<Places> FindPlaces(const Environment& env);

// Asks `xdg-user-dir PICTURES` for the player's pictures folder; empty when
// the tool is missing or names only the home folder (its answer when no
// pictures folder is set up).
using PicturesLookup = std::function<std::filesystem::path()>;
PicturesLookup XdgUserDirPictures(const Environment& env);

// Where F12 puts its pictures: $XDG_PICTURES_DIR when set, else what the
// lookup gives, else ~/Pictures when it exists, else the data folder.
std::filesystem::path ScreenshotFolder(const Places& places, const Environment& env, const PicturesLookup& lookup);

}  // namespace app
