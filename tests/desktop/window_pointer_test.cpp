// The window's mouse pointer: hidden in full screen once the mouse rests.
#include "backends/sdl/window_pointer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(WindowPointer, InFullScreenThePointerHidesOnceTheMouseRestsAndShowsWhenItMoves) {
  using namespace std::chrono_literals;
  platform::sdl::WindowPointer w;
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

}  // namespace
