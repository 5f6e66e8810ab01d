// The 640x350, 16-colour screen the game believes it draws on: an indexed
// framebuffer with a palette of EGA colour values and BGI-style operations.
// Colours stay palette indices here; they become RGB only when a frame is
// presented or saved (see ToRgb).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kPaletteSize = 16;

// The figure, in ten-thousandths, that Circle uses for the 640x350 mode's
// pixel shape: vertical radius = r * kAspectRatio / 10000 (integer division).
// The pixels are taller than wide, so a circle is wider than tall.
inline constexpr int kAspectRatio = 7750;

// EGA colour values of the default palette, entries 0..15.
inline constexpr std::array<std::uint8_t, kPaletteSize> kDefaultPalette = {
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

enum class FillPattern : int { Empty = 0, Solid = 1, Interleave = 9 };
enum class PutMode : int { Copy = 0, Xor = 1 };

// A captured rectangle of palette indices (GetImage/PutImage).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row-major, width*height indices
};

// 0x00RRGGBB of an EGA colour value; only the low six bits count, as on EGA.
std::uint32_t EgaToRgb(int egaValue);

class Graphics {
 public:
  Graphics();

  // InitGraph + SetGraphMode: black screen, default palette and state
  // (colour 15, background 0, solid fill 15, 8x8 font at size 1).
  void InitGraph();

  // Colours are palette indices; only their low four bits count, as with
  // the four bit planes of the EGA.
  void SetColor(int colour);
  int GetColor() const { return colour_; }
  void SetBkColor(int colour);
  // entry 1..15 takes the EGA colour value as given (values above 63 are
  // kept; presentation uses the low six bits). Entries outside 0..15 are
  // ignored and read as 0.
  void SetPalette(int entry, int value);
  int GetPaletteEntry(int entry) const;

  // One pixel wide, solid, both end points included, clipped to the screen.
  void Line(int x1, int y1, int x2, int y2);
  void Rectangle(int left, int top, int right, int bottom);
  // Outline, horizontal radius r, vertical radius r*kAspectRatio/10000.
  // An ellipse covers the pixels whose centres lie inside it with half a
  // pixel added to each radius (2r+1 pixels across an axis); its outline is
  // those of them with a direct neighbour outside, which no four-way flood
  // fill can pass. Negative radii count as positive.
  void Circle(int x, int y, int radius);
  // Interior in the fill pattern and colour, outline in the drawing colour;
  // radii in pixels on both axes, no aspect correction. The interior is
  // exactly the pixels inside the outline (the same outline as Circle's).
  void FillEllipse(int x, int y, int xRadius, int yRadius);
  // Patterns are aligned to the screen: InterleaveFill row y uses pattern
  // row y % 8, whose bit 0x80 >> (x % 8) shows the fill colour when set and
  // colour 0 when clear. EmptyFill is colour 0.
  void SetFillStyle(FillPattern pattern, int colour);
  // Fills the 4-connected region around (x, y) of pixels not of colour
  // `border` with the fill pattern and colour. The region is that of the
  // picture before the fill. A seed off the screen or on a border pixel
  // fills nothing.
  void FloodFill(int x, int y, int border);

  void PutPixel(int x, int y, int colour);
  // Palette index of a pixel; points off the screen read as 0.
  int GetPixel(int x, int y) const;

  // Bytes the EGA driver needs for the block: a 6-byte header plus four bit
  // planes of (width + 7) / 8 bytes per row; 0xFFFF when that passes 64 KB.
  unsigned ImageSize(int left, int top, int right, int bottom) const;
  // Corners in either order; pixels off the screen read as 0. A block more
  // than twice the screen's size captures nothing (an empty image).
  Image GetImage(int left, int top, int right, int bottom) const;
  // Not drawn at all when the left or top edge lies off the screen or the
  // right edge passes x 639; rows below y 349 are dropped. An image whose
  // pixels do not fill width x height draws nothing.
  void PutImage(int x, int y, const Image& image, PutMode mode);

  // font and direction are accepted for their BGI meaning (0 = default 8x8
  // font, horizontal) but only that font and direction are drawn; size 0
  // (and below) draws like size 1, sizes above 10 like 10.
  void SetTextStyle(int font, int direction, int size);
  int TextSize() const { return textSize_; }
  // Text in code page 437 bytes; the top-left corner of the first character
  // lies at (x, y); only glyph pixels are set, in the drawing colour; each
  // glyph pixel is a size x size block and characters advance 8 x size.
  void OutTextXY(int x, int y, std::string_view cp437);

  std::span<const std::uint8_t> Pixels() const { return pixels_; }
  const std::array<std::uint8_t, kPaletteSize>& Palette() const { return palette_; }
  // Turns the indexed frame into 0x00RRGGBB pixels with the palette applied,
  // row by row; a shorter `out` receives the first pixels only.
  void ToRgb(std::span<std::uint32_t> out) const;
  // Counts every change of pixels or palette; presenters use it to skip
  // unchanged frames.
  std::uint64_t Generation() const { return generation_; }

 private:
  void Plot(std::int64_t x, std::int64_t y, int colour);
  // Clipped horizontal run x1..x2 (x1 <= x2) in one colour, or in the fill pattern.
  void HSpan(std::int64_t y, std::int64_t x1, std::int64_t x2, int colour);
  void FillSpan(std::int64_t y, std::int64_t x1, std::int64_t x2);
  void EllipseOutline(std::int64_t cx, std::int64_t cy, std::int64_t rx, std::int64_t ry);

  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> visited_;  // FloodFill's scratch mask, kept to spare reallocation
  std::uint8_t visitMark_ = 0;         // what the last fill marked its pixels with in visited_
  std::array<std::uint8_t, kPaletteSize> palette_{};
  int colour_ = 15;
  int bkColour_ = 0;
  FillPattern fillPattern_ = FillPattern::Solid;
  int fillColour_ = 15;
  int textSize_ = 1;
  std::uint64_t generation_ = 0;
};

}  // namespace platform
