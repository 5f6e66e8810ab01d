// Writes the program's icon (app/icon.h) as a 64x64 PNG.
// Usage: make_icon OUT.png
#include <cstdio>
#include <string>

#include "app/icon.h"
#include "platform/png.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUT.png\n");
    return 2;
  }
  constexpr int kIcon = 64;
  std::string why;
  if (!platform::WriteRgbPng(argv[1], kIcon, kIcon, app::DrawIcon(kIcon), &why)) {
    std::fprintf(stderr, "make_icon: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
