/*
 * Puts short notes in the window's title and caption and saves screenshots as two PNG files. Note
 * sets a deadline, and the note stays until a later Tend call finds it reached. SaveScreenshot
 * returns its outcome as text, which the run loop hands to Note.
 */
#include "backends/window/notes.h"

#include <ctime>
#include <iostream>

#include "backends/window/screenshot.h"
#include "host/files/png.h"

namespace window {

void WindowTitle::SetBase(std::string base) {
  base_ = std::move(base);
  until_.reset();
  screen_.SetTitle(base_);
  screen_.SetCaption("");
}

void WindowTitle::Note(const std::string& note, std::chrono::seconds lasting) {
  // Built on base_, not on the title now showing, so a second note replaces the first and restarts
  // its time.
  screen_.SetTitle(base_ + " - " + note);
  screen_.SetCaption(note);
  until_ = std::chrono::steady_clock::now() + lasting;
}

void WindowTitle::Tend(SteadyTime now) {
  if (!until_ || now < *until_) return;
  until_.reset();
  screen_.SetTitle(base_);
  screen_.SetCaption("");
}

std::string SaveScreenshot(const std::filesystem::path& folder, const platform::Graphics& gfx, bool aspect,
                           host::KeyRecorder* recorder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const ScreenshotPaths paths = NewScreenshotPaths(folder, std::time(nullptr));
  const Picture seen = SeenPicture(gfx, aspect);
  std::string why;
  // The second picture is tried only after the first is written, so why tells of the write that
  // failed.
  if (!host::WritePng(paths.original.string(), gfx, &why) ||
      !host::WriteRgbPng(paths.seen.string(), seen.width, seen.height, seen.rgb, &why)) {
    std::cerr << "minibana: cannot save the screenshot in " << folder.string() << ": " << why << "\n";
    return "no screenshot: " + why;
  }
  std::cout << "minibana: screenshot " << paths.seen.string() << " and " << paths.original.string() << std::endl;
  if (recorder) recorder->Comment("screenshot " + paths.original.string());
  return "screenshot saved";
}

}  // namespace window
