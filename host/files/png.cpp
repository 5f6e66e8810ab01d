/*
 * Packs 0x00RRGGBB pixels into byte triples and lets libpng encode them into a stdio file. The
 * screen version only converts its picture and hands it to the general one, so the size check,
 * error text and cleanup sit in one place.
 */
#include "host/files/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace host {

bool WriteRgbPng(const std::string& path, int width, int height, std::span<const std::uint32_t> rgb,
                 std::string* error) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height) {
    if (error) *error = "the picture has the wrong size";
    return false;
  }
  std::vector<std::uint8_t> bytes(rgb.size() * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    // 0x00123456 becomes 12 34 56: red comes first, and the casts drop the higher bits.
    bytes[3 * i + 0] = static_cast<std::uint8_t>(rgb[i] >> 16);
    bytes[3 * i + 1] = static_cast<std::uint8_t>(rgb[i] >> 8);
    bytes[3 * i + 2] = static_cast<std::uint8_t>(rgb[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  bool ok = png_image_write_to_stdio(&image, file, 0, bytes.data(), 0, nullptr) != 0;
  if (!ok && error) *error = image.message;
  png_image_free(&image);
  // fclose writes out what stdio still buffers, so a full disk may show only here; an earlier
  // libpng error keeps its message.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    if (error) *error = std::strerror(errno);
  }
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool WritePng(const std::string& path, const platform::Graphics& gfx, std::string* error) {
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight);
  gfx.ToRgb(rgb);
  return WriteRgbPng(path, platform::kScreenWidth, platform::kScreenHeight, rgb, error);
}

}  // namespace host
