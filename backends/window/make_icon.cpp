// Writes the program's icon at one size as a PNG (packaging/ draws every
// size the desktop asks for).
// Usage: make_icon [SIZE] OUT.png   (SIZE 16 to 1024, default 64)
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/picture/icon.h"
#include "host/run/exit_codes.h"

int main(int argc, char** argv) {
  int size = 64;
  const char* out = nullptr;
  if (argc == 2) {
    out = argv[1];
  } else if (argc == 3) {
    size = std::atoi(argv[1]);
    out = argv[2];
  }
  if (!out || size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: make_icon [SIZE 16..1024] OUT.png\n");
    return host::exit_code::kUsage;
  }
  std::vector<std::uint8_t> rgba = host::DrawIcon(size);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, out, 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "make_icon: cannot write %s: %s\n", out, image.message);
    return host::exit_code::kFailure;
  }
  return host::exit_code::kOk;
}
