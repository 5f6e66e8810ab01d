#include "backends/web/screen.h"

#include <array>
#include <bit>
#include <cstring>

extern "C" {
void mb_js_present(const std::uint8_t* rgba, int destX, int destY, int destW, int destH, int magW, int magH);
void mb_js_canvas_size(int* width, int* height);
}

namespace web {

void CanvasScreen::ToRgba(const platform::Graphics& gfx, std::uint8_t* out) {
  // One pass from palette index to the canvas's bytes R, G, B, A (the word
  // 0xAABBGGRR in the module's little-endian memory), into memory that is
  // neither fresh nor cleared first. The first frame runs on the browser's
  // quick first compilation of the module, where a fresh buffer of a word
  // per pixel, split into bytes afterwards, cost more than the game's whole
  // start, and clearing a buffer byte by byte as a vector does before use
  // was a tenth of a second on a slow processor.
  std::array<std::uint32_t, platform::kPaletteSize> lut;
  for (int i = 0; i < platform::kPaletteSize; ++i) {
    const std::uint32_t rgb = platform::EgaToRgb(gfx.Palette()[static_cast<std::size_t>(i)]);
    lut[static_cast<std::size_t>(i)] = 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
  }
  // Two pixels at a time: the words of every pair of colours, the first
  // pixel's in the low half, by (first | second << 4).
  static_assert(platform::kPaletteSize == 16);
  std::array<std::uint64_t, 256> pairs;
  for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = lut[i & 15u] | std::uint64_t{lut[i >> 4]} << 32;
  // Eight pixels a turn: the first compilation runs a loop as written, and
  // its turns cost more than its work.
  const auto pixels = gfx.Pixels();
  static_assert(std::endian::native == std::endian::little);
  static_assert(platform::kScreenWidth % 8 == 0);
  for (std::size_t i = 0; i < pixels.size(); i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, &pixels[i], 8);
    const auto pair = [eight](int at) { return static_cast<std::size_t>((eight >> at & 0x0Fu) | (eight >> (at + 4) & 0xF0u)); };
    const std::uint64_t words[4] = {pairs[pair(0)], pairs[pair(16)], pairs[pair(32)], pairs[pair(48)]};
    std::memcpy(out + i * 4, words, sizeof words);
  }
}

void CanvasScreen::Present(const platform::Graphics& gfx) {
  if (!rgba_) rgba_ = RgbaBuffer();
  ToRgba(gfx, rgba_.get());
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
  layout_ = host::FitPicture({w, h}, aspect_, std::max(w, h) + platform::kScreenWidth);
  const auto& l = layout_;
  mb_js_present(newFrame ? rgba_.get() : nullptr, l.dest.x, l.dest.y, l.dest.w, l.dest.h, l.magnified.w,
                l.magnified.h);
}

}  // namespace web
