// Placeholder bodies; the drawing operations are being written.
#include "platform/graphics.h"

namespace platform {

std::uint32_t EgaToRgb(int) { return 0; }
Graphics::Graphics() : pixels_(kScreenWidth * kScreenHeight, 0) { InitGraph(); }
void Graphics::InitGraph() { palette_ = kDefaultPalette; }
void Graphics::SetColor(int c) { colour_ = c; }
void Graphics::SetBkColor(int c) { bkColour_ = c; }
void Graphics::SetPalette(int e, int v) { palette_[e & 15] = static_cast<std::uint8_t>(v); }
int Graphics::GetPaletteEntry(int e) const { return palette_[e & 15]; }
void Graphics::Line(int, int, int, int) {}
void Graphics::Rectangle(int, int, int, int) {}
void Graphics::Circle(int, int, int) {}
void Graphics::FillEllipse(int, int, int, int) {}
void Graphics::SetFillStyle(FillPattern p, int c) { fillPattern_ = p; fillColour_ = c; }
void Graphics::FloodFill(int, int, int) {}
void Graphics::PutPixel(int, int, int) {}
int Graphics::GetPixel(int, int) const { return 0; }
unsigned Graphics::ImageSize(int, int, int, int) const { return 0; }
Image Graphics::GetImage(int, int, int, int) const { return {}; }
void Graphics::PutImage(int, int, const Image&, PutMode) {}
void Graphics::SetTextStyle(int, int, int size) { textSize_ = size; }
void Graphics::OutTextXY(int, int, std::string_view) {}
void Graphics::ToRgb(std::span<std::uint32_t>) const {}

}  // namespace platform
