// The player's settings file: plain "key = value" lines for what the window
// remembers between runs (fullscreen, scale, aspect, volume, mute) and the
// players who take turns (players). A line
// that cannot be read is reported and ignored; every other line, comments
// and faulty lines included, survives a save as the player wrote it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/run/run_options.h"

namespace app {

// Whole-number zoom of the window; 0 fits it to the desktop.
inline constexpr int kMaxScale = 10;

struct Settings {
  std::optional<bool> fullscreen;
  std::optional<int> scale;
  std::optional<bool> aspect;
  std::optional<int> volume;
  std::optional<bool> mute;
  std::optional<std::string> players;  // as written: "Ann, Bo"
  bool operator==(const Settings&) const = default;
};

struct SettingsFault {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string what;
};

struct ReadSettings {
  Settings settings;
  std::vector<SettingsFault> faults;
};

ReadSettings ParseSettings(std::string_view text);

// `text` with the values in `changes` put in: a key's line is rewritten
// where it stands (its last one, which is the one that counts), a key that
// has no line gets one at the end; nothing else moves. Empty text starts
// with a short comment that names the keys.
std::string UpdateSettings(std::string_view text, const Settings& changes);

// A missing file is no fault: it holds no settings.
ReadSettings LoadSettingsFile(const std::filesystem::path& path);
// Puts `changes` into the file (made with its folder when missing), whole
// or not at all. False with the reason in `why` when it cannot be written.
bool SaveSettingsFile(const std::filesystem::path& path, const Settings& changes, std::string* why);

// The settings a run takes from the file: all but those the command line
// named (`given`, option names such as "--scale").
void ApplySettings(const Settings& settings, const std::vector<std::string>& given, host::RunOptions& options);

// Reads the settings file into `options` under the command line's `given`
// options; each faulty line is reported to `err` and ignored. Returns what
// the file held.
Settings TakeSettingsFile(const std::filesystem::path& path, const std::vector<std::string>& given,
                          host::RunOptions& options, std::ostream& err);

}  // namespace app
