// Where the 640x350 screen goes in a window of any size: the old monitor's
// 4:3 picture (or square pixels), letterboxed, scaled so that every row and
// column stays even; and back, from a pointer on the window to the pixel of
// the screen under it.
#pragma once

namespace host {

struct Size {
  int w = 0;
  int h = 0;
  bool operator==(const Size&) const = default;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// The picture's shape at zoom 1: the monitor showed 350 lines on a 4:3 tube,
// so each pixel was taller than wide (640x480); without the aspect the
// pixels are square (640x350).
Size PictureShape(bool aspect);

// How a frame reaches the output: first blown up by whole numbers with
// nearest-neighbour (sharp, every source pixel the same size), then scaled
// smoothly by a factor between 1 and 2 to the destination, which blurs no
// more than the seam between two source pixels. At a whole-number zoom the
// second step is 1:1 and nothing blurs.
struct Layout {
  Rect dest;          // in output pixels, centred, keeping the picture's shape
  Size magnified;     // 640*m by 350*n, the intermediate picture
};

Layout FitPicture(Size output, bool aspect, int maxTextureSize = 16384);

// The screen pixel under a point of the output, given in output pixels and
// continuous (the centre of output pixel i is i + 0.5), so that a window
// whose pixels are finer than the pointer's (high DPI) or a page's CSS
// pixels pass their fractions on. A point in the letterbox bars gives a
// pixel off the screen (see OnScreen); its distance still tells where it
// lies, for a pointer dragged past the picture's edge.
Point ScreenPixelAt(const Layout& layout, double x, double y);
bool OnScreen(Point p);

// The window size for a whole-number zoom; zoom 0 picks the largest that
// leaves some of the usable desktop area free (at least 1).
Size WindowSize(int zoom, bool aspect, Size usable);

}  // namespace host
