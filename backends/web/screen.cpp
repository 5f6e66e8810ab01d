#include "backends/web/screen.h"

extern "C" {
void mb_js_present(const std::uint8_t* rgba, int destX, int destY, int destW, int destH, int magW, int magH);
void mb_js_canvas_size(int* width, int* height);
}

namespace backends::web {

void CanvasScreen::ToRgba(const platform::Graphics& gfx, std::vector<std::uint8_t>& out) {
  std::vector<std::uint32_t> rgb(platform::kScreenWidth * platform::kScreenHeight);
  gfx.ToRgb(rgb);
  out.resize(rgb.size() * 4);
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    out[4 * i] = static_cast<std::uint8_t>(rgb[i] >> 16);
    out[4 * i + 1] = static_cast<std::uint8_t>(rgb[i] >> 8);
    out[4 * i + 2] = static_cast<std::uint8_t>(rgb[i]);
    out[4 * i + 3] = 0xFF;
  }
}

void CanvasScreen::Present(const platform::Graphics& gfx) {
  ToRgba(gfx, rgba_);
  haveFrame_ = true;
  Draw(true);
}

void CanvasScreen::Redraw() {
  if (haveFrame_) Draw(false);
}

void CanvasScreen::Draw(bool newFrame) {
  int w = 0, h = 0;
  mb_js_canvas_size(&w, &h);
  if (w <= 0 || h <= 0) return;
  // A canvas is no texture: the size of the sharp step is bound only by
  // the canvas itself.
  layout_ = platform::host::FitPicture({w, h}, aspect_, std::max(w, h) + platform::kScreenWidth);
  const auto& l = layout_;
  mb_js_present(newFrame ? rgba_.data() : nullptr, l.dest.x, l.dest.y, l.dest.w, l.dest.h, l.magnified.w,
                l.magnified.h);
}

}  // namespace backends::web
