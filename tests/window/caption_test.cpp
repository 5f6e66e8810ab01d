// A note in full screen: in a bar beside or below the picture, never over
// it, wrapped to the bar, its text the game's font.
#include "backends/window/caption.h"

#include <gtest/gtest.h>

namespace {

using host::FitPicture;
using host::Rect;
using host::Size;
using window::LayCaption;

// Lays out short notes with LayCaption and checks their place and pixels against the picture
// FitPicture puts on the same screen. Overlaps tells whether a note covers the picture: the two
// must cross on both axes, and edges that merely touch do not count, so a bar from x 0, 240 wide,
// is clear of a picture starting at 240.
bool Overlaps(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

TEST(LayCaption, GoesInABarBesideOrBelowThePictureAndNeverOverIt) {
  struct Case {
    const char* name;
    Size output;
    bool aspect;
    bool shown;
  } cases[] = {
      {"16:9 screen, 4:3 picture: the left bar", {1920, 1080}, true, true},
      {"a small 16:10 screen", {1280, 800}, true, true},
      {"square pixels on a 4:3 screen: the bottom bar", {1024, 768}, false, true},
      {"a 4:3 screen with the 4:3 picture: no bar, the title only", {1024, 768}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect picture = FitPicture(c.output, c.aspect).dest;
    const auto caption = LayCaption("screenshot saved", c.output, picture);
    ASSERT_EQ(caption.has_value(), c.shown);
    if (!caption) continue;
    const Rect& r = caption->place;
    EXPECT_FALSE(Overlaps(r, picture));
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, c.output.w);
    EXPECT_LE(r.y + r.h, c.output.h);
    ASSERT_EQ(caption->argb.size(), static_cast<std::size_t>(r.w) * r.h);
    // Opaque yellow in ARGB; one such pixel is enough to show that text was drawn.
    EXPECT_GT(std::count(caption->argb.begin(), caption->argb.end(), 0xFFFFFF55u), 0) << "no ink";
  }
}

TEST(LayCaption, WrapsToTheBarAndScalesWithTheScreen) {
  // 1920x1080: 240-pixel bars, text at scale 2: 14 columns of 16 pixels.
  const Size output{1920, 1080};
  const Rect picture = FitPicture(output, true).dest;
  const auto one = LayCaption("sound off", output, picture);
  const auto two = LayCaption("screenshot saved", output, picture);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->place.w, 9 * 16);
  EXPECT_EQ(one->place.h, 16);
  // The note's 16 characters do not fit 14 columns, so it breaks at the space and the longer word
  // sets the width.
  EXPECT_EQ(two->place.w, 10 * 16) << "\"screenshot\" on a line, \"saved\" on the next";
  // Lines stand 20 pixels apart, and the gap of 4 after the last is taken off: 40 - 4 = 36.
  EXPECT_EQ(two->place.h, 2 * 20 - 4);
  EXPECT_FALSE(LayCaption("", output, picture));
}

}  // namespace
