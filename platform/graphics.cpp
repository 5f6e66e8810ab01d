// The BGI-style drawing operations on the indexed 640x350 framebuffer.
// Everything clips to the whole screen before it loops, so coordinates of
// any size cost no more than the on-screen part of a figure.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/font8x8.h"

namespace platform {
namespace {

using i64 = std::int64_t;

constexpr std::uint8_t kColourMask = 0x0F;  // four bit planes
constexpr std::array<std::uint8_t, 8> kInterleaveRows = {0xCC, 0x33, 0xCC, 0x33,
                                                        0xCC, 0x33, 0xCC, 0x33};
// Radii beyond any screen are held here so that the ellipse arithmetic
// (squares of squares) stays inside 128 bits.
constexpr i64 kMaxRadius = i64{1} << 30;
// The default font's largest magnification.
constexpr int kMaxTextSize = 10;

bool OnScreen(i64 x, i64 y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// The exact integer square root. The double's estimate is off by a few at
// most for the radii held here, and the loops make it exact; a long double
// would be no better, and in the browser it is 128-bit arithmetic in software.
std::uint64_t ISqrt(unsigned __int128 n) {
  auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
  while (static_cast<unsigned __int128>(r) * r > n) --r;
  while (static_cast<unsigned __int128>(r + 1) * (r + 1) <= n) ++r;
  return r;
}

// An ellipse of radii rx, ry as the set of pixels whose centres lie inside
// the ellipse with half a pixel added to both radii: a radius of r spans
// 2r+1 pixels on its axis, and a circle of radius 8 keeps a flat five-pixel
// top rather than a single peak pixel.
class EllipseRows {
 public:
  EllipseRows(i64 rx, i64 ry) : ry_(ry) {
    a_ = static_cast<unsigned __int128>(2 * rx + 1) * static_cast<unsigned __int128>(2 * rx + 1);
    b_ = static_cast<unsigned __int128>(2 * ry + 1) * static_cast<unsigned __int128>(2 * ry + 1);
  }
  // Half-width of row dy (|dy| <= ry): the largest x with
  // 4x^2(2ry+1)^2 + 4dy^2(2rx+1)^2 <= (2rx+1)^2(2ry+1)^2. Rows beyond ry: -1.
  i64 HalfWidth(i64 dy) const {
    dy = dy < 0 ? -dy : dy;
    if (dy > ry_) return -1;
    unsigned __int128 rest = b_ - 4 * static_cast<unsigned __int128>(dy * dy);
    return static_cast<i64>(ISqrt(a_ * rest / (4 * b_)));
  }
  // Outline pixels of row dy are those with |x| in [InnerEdge, HalfWidth]:
  // the ones with a direct neighbour outside the ellipse, which is always in
  // the next row outwards (or beside the row's ends). Such an outline is
  // closed against fills that spread to the four direct neighbours.
  i64 InnerEdge(i64 dy) const {
    i64 w = HalfWidth(dy);
    i64 outward = HalfWidth(dy == 0 ? 1 : (dy < 0 ? dy - 1 : dy + 1));
    return std::min(outward + 1, w);
  }

 private:
  i64 ry_;
  unsigned __int128 a_ = 0, b_ = 0;
};

i64 ClampRadius(int r) { return std::min<i64>(std::llabs(r), kMaxRadius); }

}  // namespace

std::uint32_t EgaToRgb(int egaValue) {
  // Bits 0-2 add blue, green, red at two thirds, bits 3-5 at one third.
  auto channel = [egaValue](int strongBit, int weakBit) -> std::uint32_t {
    return ((egaValue >> strongBit) & 1 ? 0xAA : 0) + ((egaValue >> weakBit) & 1 ? 0x55 : 0);
  };
  return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

Graphics::Graphics() : pixels_(kScreenWidth * kScreenHeight, 0) { InitGraph(); }

void Graphics::InitGraph() {
  std::memset(pixels_.data(), 0, pixels_.size());
  palette_ = kDefaultPalette;
  colour_ = 15;
  bkColour_ = 0;
  fillPattern_ = FillPattern::Solid;
  fillColour_ = 15;
  textSize_ = 1;
  ++generation_;
}

void Graphics::SetColor(int colour) { colour_ = colour & kColourMask; }

// The background is pixel value 0 whatever is set here; the game only ever
// asks for black.
void Graphics::SetBkColor(int colour) { bkColour_ = colour & kColourMask; }

void Graphics::SetPalette(int entry, int value) {
  if (entry < 0 || entry >= kPaletteSize) return;
  palette_[entry] = static_cast<std::uint8_t>(value);
  ++generation_;
}

int Graphics::GetPaletteEntry(int entry) const {
  return entry >= 0 && entry < kPaletteSize ? palette_[entry] : 0;
}

void Graphics::Plot(i64 x, i64 y, int colour) {
  if (OnScreen(x, y)) pixels_[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
}

void Graphics::HSpan(i64 y, i64 x1, i64 x2, int colour) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max<i64>(x1, 0);
  x2 = std::min<i64>(x2, kScreenWidth - 1);
  if (x1 > x2) return;
  std::memset(&pixels_[y * kScreenWidth + x1], colour, static_cast<std::size_t>(x2 - x1 + 1));
}

void Graphics::FillSpan(i64 y, i64 x1, i64 x2) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max<i64>(x1, 0);
  x2 = std::min<i64>(x2, kScreenWidth - 1);
  if (x1 > x2) return;
  switch (fillPattern_) {
    case FillPattern::Solid:
      HSpan(y, x1, x2, fillColour_);
      return;
    case FillPattern::Interleave: {
      // Aligned to the screen: row y uses pattern row y mod 8, bit 0x80 is x mod 8 = 0.
      const std::uint8_t bits = kInterleaveRows[y % 8];
      std::uint8_t* row = &pixels_[y * kScreenWidth];
      for (i64 x = x1; x <= x2; ++x)
        row[x] = (bits & (0x80 >> (x % 8))) ? static_cast<std::uint8_t>(fillColour_) : 0;
      return;
    }
    case FillPattern::Empty:
    default:
      HSpan(y, x1, x2, 0);
      return;
  }
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  ++generation_;
  const i64 ax = x1, ay = y1, bx = x2, by = y2;
  if (ay == by) return HSpan(ay, std::min(ax, bx), std::max(ax, bx), colour_);
  if (ax == bx) {
    i64 top = std::max<i64>(std::min(ay, by), 0);
    i64 bottom = std::min<i64>(std::max(ay, by), kScreenHeight - 1);
    if (ax < 0 || ax >= kScreenWidth) return;
    for (i64 y = top; y <= bottom; ++y) pixels_[y * kScreenWidth + ax] = static_cast<std::uint8_t>(colour_);
    return;
  }
  // Bresenham along the major axis, always from the end with the smaller
  // major coordinate, so a line is the same whichever end is named first
  // (drawing it again in black erases it). Step i moves the major coordinate
  // by i and the minor one by floor((2*i*minor + major) / (2*major)), so
  // any step can be reached directly and only the steps whose major
  // coordinate lies on the screen are walked.
  const bool xMajor = std::llabs(bx - ax) >= std::llabs(by - ay);
  i64 major0 = xMajor ? ax : ay, minor0 = xMajor ? ay : ax;
  i64 dMajor = xMajor ? bx - ax : by - ay, dMinor = xMajor ? by - ay : bx - ax;
  if (dMajor < 0) {
    major0 += dMajor;
    minor0 += dMinor;
    dMajor = -dMajor;
    dMinor = -dMinor;
  }
  const i64 sMinor = dMinor < 0 ? -1 : 1;
  const i64 n = dMajor, m = std::llabs(dMinor);
  const i64 limit = (xMajor ? kScreenWidth : kScreenHeight) - 1;
  // Steps with 0 <= major0 + i <= limit.
  const i64 first = std::max<i64>(-major0, 0);
  const i64 last = std::min(limit - major0, n);
  if (first > last) return;
  const unsigned __int128 num = static_cast<unsigned __int128>(2 * first) * static_cast<unsigned __int128>(m) +
                                static_cast<unsigned __int128>(n);
  i64 q = static_cast<i64>(num / static_cast<unsigned __int128>(2 * n));
  i64 r = static_cast<i64>(num % static_cast<unsigned __int128>(2 * n));
  for (i64 i = first; i <= last; ++i) {
    const i64 major = major0 + i, minor = minor0 + sMinor * q;
    if (xMajor)
      Plot(major, minor, colour_);
    else
      Plot(minor, major, colour_);
    r += 2 * m;
    if (r >= 2 * n) {
      r -= 2 * n;
      ++q;
    }
  }
}

void Graphics::Rectangle(int left, int top, int right, int bottom) {
  Line(left, top, right, top);
  Line(right, top, right, bottom);
  Line(right, bottom, left, bottom);
  Line(left, bottom, left, top);
}

void Graphics::EllipseOutline(i64 cx, i64 cy, i64 rx, i64 ry) {
  const EllipseRows rows(rx, ry);
  const i64 top = std::max<i64>(-ry, -cy), bottom = std::min<i64>(ry, kScreenHeight - 1 - cy);
  for (i64 dy = top; dy <= bottom; ++dy) {
    const i64 w = rows.HalfWidth(dy), inner = rows.InnerEdge(dy);
    if (inner == 0) {
      HSpan(cy + dy, cx - w, cx + w, colour_);
    } else {
      HSpan(cy + dy, cx - w, cx - inner, colour_);
      HSpan(cy + dy, cx + inner, cx + w, colour_);
    }
  }
}

void Graphics::Circle(int x, int y, int radius) {
  ++generation_;
  const i64 rx = ClampRadius(radius);
  EllipseOutline(x, y, rx, rx * kAspectRatio / 10000);
}

void Graphics::FillEllipse(int x, int y, int xRadius, int yRadius) {
  ++generation_;
  const i64 cx = x, cy = y, rx = ClampRadius(xRadius), ry = ClampRadius(yRadius);
  const EllipseRows rows(rx, ry);
  const i64 top = std::max<i64>(-ry, -cy), bottom = std::min<i64>(ry, kScreenHeight - 1 - cy);
  // The interior is exactly what lies inside the outline, so the two meet
  // without a gap and nothing of the fill shows outside.
  for (i64 dy = top; dy <= bottom; ++dy) {
    const i64 inner = rows.InnerEdge(dy);
    if (inner > 0) FillSpan(cy + dy, cx - inner + 1, cx + inner - 1);
  }
  EllipseOutline(cx, cy, rx, ry);
}

void Graphics::SetFillStyle(FillPattern pattern, int colour) {
  fillPattern_ = pattern;
  fillColour_ = colour & kColourMask;
}

void Graphics::FloodFill(int x, int y, int border) {
  if (!OnScreen(x, y) || pixels_[y * kScreenWidth + x] == border) return;
  ++generation_;
  // The region is decided on the picture as it was: a painted pixel is
  // marked visited, so a fill whose pattern shows the border colour or the
  // seed's colour neither stops early nor runs for ever.
  // Each fill marks with a number of its own, so the mask is cleared only
  // when the numbers run out, not before every fill.
  if (visited_.size() != pixels_.size() || ++visitMark_ == 0) {
    visited_.assign(pixels_.size(), 0);
    visitMark_ = 1;
  }
  const std::uint8_t mark = visitMark_;
  auto open = [&](i64 px, i64 py) {
    const std::size_t at = static_cast<std::size_t>(py * kScreenWidth + px);
    return visited_[at] != mark && pixels_[at] != border;
  };
  std::vector<std::pair<std::int16_t, std::int16_t>> seeds;
  seeds.emplace_back(x, y);
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    i64 left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
    std::memset(&visited_[sy * kScreenWidth + left], mark, static_cast<std::size_t>(right - left + 1));
    FillSpan(sy, left, right);
    for (i64 ny : {i64{sy} - 1, i64{sy} + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      for (i64 px = left; px <= right; ++px) {
        if (!open(px, ny)) continue;
        seeds.emplace_back(static_cast<std::int16_t>(px), static_cast<std::int16_t>(ny));
        while (px < right && open(px + 1, ny)) ++px;
      }
    }
  }
}

void Graphics::PutPixel(int x, int y, int colour) {
  ++generation_;
  Plot(x, y, colour & kColourMask);
}

int Graphics::GetPixel(int x, int y) const {
  return OnScreen(x, y) ? pixels_[static_cast<std::size_t>(y) * kScreenWidth + x] : 0;
}

namespace {
// Extent of an inclusive range given by two corners in either order.
i64 Extent(int a, int b) { return std::llabs(i64{b} - i64{a}) + 1; }
}  // namespace

// As the EGA driver counts: a 6-byte header, then every row as four bit
// planes of whole bytes. Sizes that would not fit in one 64 KB segment
// report 0xFFFF, as BGI did.
unsigned Graphics::ImageSize(int left, int top, int right, int bottom) const {
  const i64 bytesPerPlaneRow = (Extent(left, right) + 7) / 8;
  const i64 height = Extent(top, bottom);
  if (bytesPerPlaneRow > 0xFFFF || height > 0xFFFF) return 0xFFFF;
  const i64 size = 6 + bytesPerPlaneRow * 4 * height;
  return size > 0xFFFF ? 0xFFFFu : static_cast<unsigned>(size);
}

Image Graphics::GetImage(int left, int top, int right, int bottom) const {
  const i64 x0 = std::min(left, right), y0 = std::min(top, bottom);
  const i64 w = Extent(left, right), h = Extent(top, bottom);
  Image image;
  // Larger than the screen cannot come from it; such a request captures nothing.
  if (w > kScreenWidth * 2 || h > kScreenHeight * 2) return image;
  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  image.pixels.assign(static_cast<std::size_t>(w * h), 0);
  for (i64 row = 0; row < h; ++row)
    for (i64 col = 0; col < w; ++col)
      if (OnScreen(x0 + col, y0 + row))
        image.pixels[row * w + col] = pixels_[(y0 + row) * kScreenWidth + x0 + col];
  return image;
}

void Graphics::PutImage(int x, int y, const Image& image, PutMode mode) {
  if (image.width <= 0 || image.height <= 0) return;
  if (image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) return;
  // The driver's clipping: a sprite whose left or top edge is off the screen,
  // or whose right edge passes x 639, is not drawn at all; one reaching below
  // the last row shows the rows that are on the screen.
  if (x < 0 || y < 0 || i64{x} + image.width - 1 > kScreenWidth - 1) return;
  ++generation_;
  const i64 rows = std::min<i64>(image.height, i64{kScreenHeight} - y);
  for (i64 row = 0; row < rows; ++row) {
    std::uint8_t* dst = &pixels_[(y + row) * kScreenWidth + x];
    const std::uint8_t* src = &image.pixels[static_cast<std::size_t>(row * image.width)];
    for (int col = 0; col < image.width; ++col) {
      const std::uint8_t c = src[col] & kColourMask;
      dst[col] = mode == PutMode::Xor ? static_cast<std::uint8_t>(dst[col] ^ c) : c;
    }
  }
}

// Only the default 8x8 font exists and text runs horizontally; the font and
// direction are taken as the game passes them (0 and 0).
void Graphics::SetTextStyle(int, int, int size) { textSize_ = size; }

void Graphics::OutTextXY(int x, int y, std::string_view cp437) {
  ++generation_;
  // Size 0 has no size of its own in the bitmap font and draws like size 1.
  const i64 n = std::clamp(textSize_, 1, kMaxTextSize);
  i64 cellX = x;
  const i64 cellY = y;
  if (cellY >= kScreenHeight || cellY + 8 * n <= 0) return;
  for (unsigned char ch : cp437) {
    if (cellX >= kScreenWidth) break;
    if (cellX + 8 * n > 0) {
      const Glyph8x8& glyph = kFont8x8[ch];
      for (int row = 0; row < 8; ++row) {
        const std::uint8_t bits = glyph[row];
        if (!bits) continue;
        for (int col = 0; col < 8; ++col) {
          if (!(bits & (0x80 >> col))) continue;
          for (i64 by = 0; by < n; ++by)
            HSpan(cellY + row * n + by, cellX + col * n, cellX + col * n + n - 1, colour_);
        }
      }
    }
    cellX += 8 * n;
  }
}

namespace {

void ToRgbScalar(const std::array<std::uint32_t, kPaletteSize>& lut, const std::uint8_t* src,
                 std::uint32_t* dst, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) dst[i] = lut[src[i] & kColourMask];
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MINIBANA_TORGB_SSSE3 1
// Sixteen pixels at a time: each colour channel is a 16-entry byte table,
// which one byte shuffle looks up for all sixteen indices at once.
__attribute__((target("ssse3"))) void ToRgbSsse3(const std::array<std::uint32_t, kPaletteSize>& lut,
                                                 const std::uint8_t* src, std::uint32_t* dst,
                                                 std::size_t count) {
  alignas(16) std::uint8_t blue[16], green[16], red[16];
  for (int i = 0; i < kPaletteSize; ++i) {
    blue[i] = static_cast<std::uint8_t>(lut[i]);
    green[i] = static_cast<std::uint8_t>(lut[i] >> 8);
    red[i] = static_cast<std::uint8_t>(lut[i] >> 16);
  }
  const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(blue));
  const __m128i g = _mm_load_si128(reinterpret_cast<const __m128i*>(green));
  const __m128i r = _mm_load_si128(reinterpret_cast<const __m128i*>(red));
  const __m128i mask = _mm_set1_epi8(kColourMask);
  const __m128i zero = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i idx = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), mask);
    const __m128i bs = _mm_shuffle_epi8(b, idx), gs = _mm_shuffle_epi8(g, idx), rs = _mm_shuffle_epi8(r, idx);
    const __m128i bgLow = _mm_unpacklo_epi8(bs, gs), bgHigh = _mm_unpackhi_epi8(bs, gs);
    const __m128i r0Low = _mm_unpacklo_epi8(rs, zero), r0High = _mm_unpackhi_epi8(rs, zero);
    auto* out = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(bgLow, r0Low));  // bytes B G R 0 = 0x00RRGGBB
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(bgLow, r0Low));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(bgHigh, r0High));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(bgHigh, r0High));
  }
  ToRgbScalar(lut, src + i, dst + i, count - i);
}
#endif

}  // namespace

void Graphics::ToRgb(std::span<std::uint32_t> out) const {
  std::array<std::uint32_t, kPaletteSize> lut{};
  for (int i = 0; i < kPaletteSize; ++i) lut[i] = EgaToRgb(palette_[i]);
  const std::size_t count = std::min(out.size(), pixels_.size());
#ifdef MINIBANA_TORGB_SSSE3
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3) return ToRgbSsse3(lut, pixels_.data(), out.data(), count);
#endif
  ToRgbScalar(lut, pixels_.data(), out.data(), count);
}

}  // namespace platform
