// The game's screen on the page's canvas, by the window's rules: the palette
// applied at each frame, the old monitor's 4:3 shape (or square pixels),
// letterboxed in whatever size the canvas has, every pixel a sharp block of
// device pixels where those are fine (library.js draws it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/picture/layout.h"
#include "platform/graphics.h"

namespace web {

class CanvasScreen {
 public:
  explicit CanvasScreen(bool aspect) : aspect_(aspect) {}

  // Shows the frame as it stands.
  void Present(const platform::Graphics& gfx);
  // Shows the last frame again, laid out anew (the canvas changed size).
  void Redraw();
  bool HasFrame() const { return haveFrame_; }
  // Where the last frame went on the canvas, in canvas pixels (for input
  // that points at the picture).
  const host::Layout& LastLayout() const { return layout_; }

  // The screen as RGBA bytes, palette applied (what a canvas and a PNG
  // take), into `out`, which holds kRgbaBytes.
  static constexpr std::size_t kRgbaBytes = std::size_t{platform::kScreenWidth} * platform::kScreenHeight * 4;
  static void ToRgba(const platform::Graphics& gfx, std::uint8_t* out);
  // Memory for that, not cleared first: every byte is written.
  static std::unique_ptr<std::uint8_t[]> RgbaBuffer() { return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[kRgbaBytes]); }

 private:
  void Draw(bool newFrame);

  bool aspect_;
  host::Layout layout_;
  std::unique_ptr<std::uint8_t[]> rgba_;  // the last frame's RGBA bytes
  bool haveFrame_ = false;
};

}  // namespace web
