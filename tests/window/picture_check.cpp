// Pictures for the window test:
//
//   picture_check same A.png B.png
//       the two 640x350 screens are the same, pixel for pixel
//   picture_check window CAPTURE.xwd SCREEN.png on|off
//       a capture of the whole window (xwd) shows SCREEN.png as the window
//       should: letterboxed at the 4:3 shape (on) or with square pixels
//       (off), the bars black, and the middle of every screen pixel in the
//       screen's own colour
//   picture_check card CAPTURE.xwd SCREEN.png
//       as `window ... on`, but the round's card stands in the right-hand
//       bar (the left one stays black)
//   picture_check card-over CAPTURE.xwd SCREEN.png
//       the round's card stands over the middle of the picture
//
// Exit status 0 when it holds, 1 when not (with what differs), 2 on bad input.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "host/picture/layout.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0x00RRGGBB
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

std::optional<Picture> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
  Picture p{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
  for (std::size_t i = 0; i < p.rgb.size(); ++i)
    p.rgb[i] = (bytes[3 * i] << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
  return p;
}

// An X window dump (xwd) of a true-colour window.
std::optional<Picture> ReadXwd(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  auto card = [&](std::size_t i) -> std::uint32_t {
    std::size_t o = 4 * i;
    return (std::uint32_t{b[o]} << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3];
  };
  if (b.size() < 100) return std::nullopt;
  std::uint32_t headerSize = card(0), version = card(1), format = card(2);
  std::uint32_t width = card(4), height = card(5), byteOrder = card(7), bpp = card(11), stride = card(12);
  std::uint32_t masks[3] = {card(14), card(15), card(16)};
  std::uint32_t colours = card(19);
  if (version != 7 || format != 2 || (bpp != 32 && bpp != 24)) return std::nullopt;
  std::size_t data = headerSize + 12u * colours;
  if (b.size() < data + static_cast<std::size_t>(stride) * height) return std::nullopt;
  Picture p{static_cast<int>(width), static_cast<int>(height), {}};
  p.rgb.resize(static_cast<std::size_t>(width) * height);
  auto channel = [](std::uint32_t v, std::uint32_t mask) {
    if (mask == 0) return 0u;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    std::uint32_t max = mask >> shift;
    return ((v & mask) >> shift) * 255u / max;
  };
  const int bytes = static_cast<int>(bpp / 8);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint8_t* px = &b[data + static_cast<std::size_t>(y) * stride + x * bytes];
      std::uint32_t v = 0;
      for (int k = 0; k < bytes; ++k) v |= std::uint32_t{px[k]} << (byteOrder ? 8 * (bytes - 1 - k) : 8 * k);
      p.rgb[static_cast<std::size_t>(y) * width + x] =
          (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) | channel(v, masks[2]);
    }
  }
  return p;
}

std::string Hex(std::uint32_t c) {
  char s[8];
  std::snprintf(s, sizeof s, "%06X", c);
  return s;
}

int Same(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) {
    std::cout << "sizes differ: " << a.width << "x" << a.height << " and " << b.width << "x" << b.height << "\n";
    return 1;
  }
  long diff = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      if (diff++ < 5) std::cout << "(" << x << ", " << y << "): " << Hex(a.at(x, y)) << " and " << Hex(b.at(x, y)) << "\n";
    }
  }
  if (diff) std::cout << diff << " pixels differ\n";
  return diff ? 1 : 0;
}

// Where the window shows something: the card's texts are in the game's
// yellow, white and light cyan.
bool Inked(std::uint32_t c) { return c == 0xFFFF55 || c == 0xFFFFFF || c == 0x55FFFF; }

enum class Bars { kBlack, kCardRight };

int Window(const Picture& capture, const Picture& screen, bool aspect, Bars bars = Bars::kBlack) {
  using namespace platform;
  if (screen.width != kScreenWidth || screen.height != kScreenHeight) {
    std::cout << "the screen is " << screen.width << "x" << screen.height << ", not 640x350\n";
    return 1;
  }
  auto l = host::FitPicture({capture.width, capture.height}, aspect);
  std::cout << "window " << capture.width << "x" << capture.height << ": picture " << l.dest.w << "x" << l.dest.h
            << " at (" << l.dest.x << ", " << l.dest.y << ")\n";
  if (l.magnified.w < 2 * kScreenWidth || l.magnified.h < 2 * kScreenHeight) {
    std::cout << "the window is too small to tell each pixel (needs twice the size)\n";
    return 2;
  }
  long bad = 0, card = 0;
  // The bars around the picture are black (but for the card, where it goes).
  for (int y = 0; y < capture.height; y += 3) {
    for (int x = 0; x < capture.width; x += 3) {
      bool inside = x >= l.dest.x && x < l.dest.x + l.dest.w && y >= l.dest.y && y < l.dest.y + l.dest.h;
      if (bars == Bars::kCardRight && x >= l.dest.x + l.dest.w) {
        card += Inked(capture.at(x, y)) ? 1 : 0;
        continue;
      }
      if (inside || capture.at(x, y) == 0) continue;
      if (bad++ < 5) std::cout << "bar pixel (" << x << ", " << y << ") is " << Hex(capture.at(x, y)) << "\n";
    }
  }
  // The window pixel nearest the middle of each screen pixel shows that
  // pixel alone: it lies at least half a window pixel inside the blown-up
  // block, whose neighbours the smooth step does not reach there.
  for (int y = 0; y < kScreenHeight; ++y) {
    int wy = l.dest.y + static_cast<int>((y + 0.5) * l.dest.h / kScreenHeight);
    for (int x = 0; x < kScreenWidth; ++x) {
      int wx = l.dest.x + static_cast<int>((x + 0.5) * l.dest.w / kScreenWidth);
      if (capture.at(wx, wy) == screen.at(x, y)) continue;
      if (bad++ < 10)
        std::cout << "screen (" << x << ", " << y << ") " << Hex(screen.at(x, y)) << " shows as " << Hex(capture.at(wx, wy))
                  << " at (" << wx << ", " << wy << ")\n";
    }
  }
  if (bars == Bars::kCardRight && card < 20) {
    std::cout << "no card in the right-hand bar (" << card << " inked pixels)\n";
    return 1;
  }
  if (bad) std::cout << bad << " pixels wrong\n";
  return bad ? 1 : 0;
}

// The card over the picture: inked pixels in the middle of the picture
// where the screen has none.
int CardOver(const Picture& capture, const Picture& screen) {
  using namespace platform;
  auto l = host::FitPicture({capture.width, capture.height}, true);
  long inked = 0;
  for (int wy = l.dest.y + l.dest.h / 3; wy < l.dest.y + 2 * l.dest.h / 3; ++wy) {
    for (int wx = l.dest.x; wx < l.dest.x + l.dest.w; ++wx) {
      const int x = (wx - l.dest.x) * kScreenWidth / l.dest.w, y = (wy - l.dest.y) * kScreenHeight / l.dest.h;
      if (Inked(capture.at(wx, wy)) && !Inked(screen.at(x, y))) ++inked;
    }
  }
  std::cout << inked << " pixels of the card over the picture\n";
  return inked >= 100 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "same") {
    auto a = ReadPng(args[1]), b = ReadPng(args[2]);
    if (!a || !b) {
      std::cerr << "picture_check: cannot read " << (a ? args[2] : args[1]) << "\n";
      return 2;
    }
    return Same(*a, *b);
  }
  if (args.size() == 4 && args[0] == "window") {
    auto capture = ReadXwd(args[1]);
    auto screen = ReadPng(args[2]);
    if (!capture || !screen) {
      std::cerr << "picture_check: cannot read " << (capture ? args[2] : args[1]) << "\n";
      return 2;
    }
    return Window(*capture, *screen, args[3] == "on");
  }
  if (args.size() == 3 && (args[0] == "card" || args[0] == "card-over")) {
    auto capture = ReadXwd(args[1]);
    auto screen = ReadPng(args[2]);
    if (!capture || !screen) {
      std::cerr << "picture_check: cannot read " << (capture ? args[2] : args[1]) << "\n";
      return 2;
    }
    return args[0] == "card" ? Window(*capture, *screen, true, Bars::kCardRight) : CardOver(*capture, *screen);
  }
  std::cerr << "usage: picture_check same A.png B.png | window CAPTURE.xwd SCREEN.png on|off\n"
               "                     | card CAPTURE.xwd SCREEN.png | card-over CAPTURE.xwd SCREEN.png\n";
  return 2;
}
