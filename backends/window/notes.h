// What the window says outside the game's picture: its title, with a word
// for a moment (a screenshot saved, the sound changed) or the pointer's Esc
// question, which full screen shows beside the picture; and F12's
// screenshots.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "backends/window/screen.h"
#include "host/script/key_recorder.h"
#include "platform/graphics.h"

namespace window {

class WindowTitle {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;
  // How long a note stays.
  static constexpr auto kNoteFor = std::chrono::seconds(2);
  static constexpr const char* kName = "Qo-MINIBANA";

  explicit WindowTitle(Screen& screen) : screen_(screen) {}
  // The title to come back to after a note.
  void SetBase(std::string base);
  // A title of the moment's own (the pointer's question), until the next.
  void Show(const std::string& title) {
    screen_.SetTitle(title);
    screen_.SetCaption(title == base_ ? "" : title);
  }
  // A word after the base title, for `lasting`.
  void Note(const std::string& note, std::chrono::seconds lasting = kNoteFor);
  // Takes a note down once its time is up.
  void Tend(SteadyTime now);
  // When a note is to come down, if one shows.
  std::optional<SteadyTime> Due() const { return until_; }

 private:
  Screen& screen_;
  std::string base_ = kName;
  std::optional<SteadyTime> until_;
};

// F12: the picture as the player sees it and the game's own screen, side by
// side in `folder` (made if need be). Says on the terminal where they went,
// notes it in the recording if one is made, and returns the title's note.
std::string SaveScreenshot(const std::filesystem::path& folder, const platform::Graphics& gfx, bool aspect,
                           host::KeyRecorder* recorder);

}  // namespace window
