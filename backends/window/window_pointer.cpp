/*
 * Words the pending Esc question into the window's title, reporting only changes.
 */
#include "backends/window/window_pointer.h"

namespace window {

std::string WindowPointer::TitleChange(WallTime now, const PointerInput& input) {
  asking_ = input.EscAsking(now);
  std::string want = base_;
  if (asking_) {
    want += input.EscAskedFrom() == PointerInput::EscFrom::kGamepad ? " - press B again to " : " - right-click again to ";
    want += input.EscEndsGame() ? "end the game" : "abandon the round (scored 100)";
  }
  if (want == title_) return {};
  // Remembered as already shown, so the caller must apply what is returned.
  title_ = want;
  return want;
}

}  // namespace window
