// The window's mouse pointer: hidden in full screen once the mouse rests;
// the title its Esc question comes back to.
#include "backends/window/window_pointer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(WindowPointer, InFullScreenThePointerHidesOnceTheMouseRestsAndShowsWhenItMoves) {
  using namespace std::chrono_literals;
  window::WindowPointer w;
  // In a window it always shows, and no wake-up is asked for.
  EXPECT_TRUE(w.CursorWanted(60s, false));
  EXPECT_FALSE(w.CursorHides(60s, false));
  w.Moved(1s);
  EXPECT_TRUE(w.CursorWanted(2999ms, true));
  EXPECT_EQ(w.CursorHides(2999ms, true), 3s);
  EXPECT_FALSE(w.CursorWanted(3s, true));
  EXPECT_FALSE(w.CursorHides(3s, true));  // hidden: nothing more to wake for
  w.Moved(5s);
  EXPECT_TRUE(w.CursorWanted(5s, true));
  EXPECT_TRUE(w.CursorWanted(5s, false));
}

// The title the pointer's question comes back to is the window's own, with
// the course's name when a course file is played.
TEST(WindowPointer, TheTitleWithoutAQuestionIsTheWindowsOwn) {
  using namespace std::chrono_literals;
  window::WindowPointer w;
  const host::PointerInput input;
  EXPECT_EQ(w.TitleChange(0s, input), "");  // "Qo-MINIBANA", as the window opened
  w.SetTitle("Qo-MINIBANA - Back Nine");
  EXPECT_EQ(w.TitleChange(1s, input), "Qo-MINIBANA - Back Nine");
  EXPECT_EQ(w.TitleChange(2s, input), "");
}

}  // namespace
