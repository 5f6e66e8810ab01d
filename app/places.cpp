/*
 * Works out the folders for scores, settings and screenshots from environment variables, falling
 * back on the account database and the xdg-user-dir tool. Variables are read through the
 * Environment passed in. FindPlaces comes first, because its data folder is the last resort of
 * ScreenshotFolder.
 */
#include "app/places.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace app {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> Home(const Environment& env) {
  std::string home = env("HOME");
  if (!home.empty()) return fs::path(home);
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return fs::path(pw->pw_dir);
  return std::nullopt;
}

// An XDG variable counts only when it holds an absolute path.
std::optional<fs::path> Absolute(const Environment& env, const char* name) {
  fs::path p = env(name);
  if (p.is_absolute()) return p;
  return std::nullopt;
}

}  // namespace

Environment ProcessEnvironment() {
  return [](const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
}

std::optional<Places> FindPlaces(const Environment& env) {
  std::optional<fs::path> data = Absolute(env, "XDG_DATA_HOME");
  std::optional<fs::path> config = Absolute(env, "XDG_CONFIG_HOME");
  // Home is needed only if one of the two is missing; with both variables set, a player without a
  // home folder still gets places.
  if (!data || !config) {
    std::optional<fs::path> home = Home(env);
    if (!home) return std::nullopt;
    if (!data) data = *home / ".local" / "share";
    if (!config) config = *home / ".config";
  }
  return Places{*data / "minibana", *config / "minibana"};
}

PicturesLookup XdgUserDirPictures(const Environment& env) {
  // Captures `env` by value, so the lookup may outlive the caller's object. The tool runs only
  // when the lookup is called.
  return [env] {
    FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
    if (!pipe) return fs::path();
    std::string out;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    if (pclose(pipe) != 0) return fs::path();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    fs::path p = out;
    if (!p.is_absolute()) return fs::path();
    // Without a pictures folder of the player's own the tool answers with
    // the home folder; pictures strewn there are not what anyone asked for.
    std::optional<fs::path> home = Home(env);
    std::error_code ec;
    // Compares the folders themselves, so "/home/ann/" or a link to it still counts as home. On an
    // error the result is false and `p` is kept.
    if (home && fs::equivalent(p, *home, ec)) return fs::path();
    return p;
  };
}

fs::path ScreenshotFolder(const Places& places, const Environment& env, const PicturesLookup& lookup) {
  if (auto set = Absolute(env, "XDG_PICTURES_DIR")) return *set;
  if (lookup) {
    fs::path found = lookup();
    if (!found.empty()) return found;
  }
  std::error_code ec;
  if (auto home = Home(env); home && fs::is_directory(*home / "Pictures", ec)) return *home / "Pictures";
  return places.dataDir;
}

}  // namespace app
