// The game's screen on the page's canvas, by the window's rules: the palette
// applied at each frame, the old monitor's 4:3 shape (or square pixels),
// blown up sharply by whole numbers and letterboxed in whatever size the
// canvas has.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace backends::web {

class CanvasScreen {
 public:
  explicit CanvasScreen(bool aspect) : aspect_(aspect) {}

  // Shows the frame as it stands.
  void Present(const platform::Graphics& gfx);
  // Shows the last frame again, laid out anew (the canvas changed size).
  void Redraw();
  bool HasFrame() const { return haveFrame_; }

  // The screen as RGBA bytes, palette applied (what a canvas and a PNG take).
  static void ToRgba(const platform::Graphics& gfx, std::vector<std::uint8_t>& out);

 private:
  void Draw(bool newFrame);

  bool aspect_;
  std::vector<std::uint8_t> rgba_;
  bool haveFrame_ = false;
};

}  // namespace backends::web
