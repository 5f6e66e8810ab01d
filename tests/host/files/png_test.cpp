// Screen pictures: a PNG file holds exactly the RGB pixels it was given, and
// a frame is saved at 640x350 as the palette shows it.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/files/png.h"

namespace {

// One decoded image: rgb holds width * height pixels as 0xRRGGBB, row by row from the top, and
// stays empty if reading failed.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
};

// Decodes with libpng itself, so the writer is checked independently. A failure is recorded
// without stopping the test, and the caller gets a 0 x 0 picture.
Picture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << "cannot read " << path << ": " << image.message;
    return p;
  }
  // Must be checked before the next line overwrites the file's own format with the one wanted for
  // decoding; the buffer size below depends on that new format.
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    ADD_FAILURE() << "cannot decode " << path << ": " << image.message;
    return p;
  }
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  // Three bytes make a pixel: AA, 55, 00 become 0xAA5500.
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    p.rgb.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
  return p;
}

// Creates the shared folder only, not folders named inside `name`.
std::string TempPath(const std::string& name) {
  auto dir = std::filesystem::path(MINIBANA_BINARY_DIR) / "tests" / "headless" / "tmp";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Unequal sides and 0x123456, whose three channels differ, would show up swapped dimensions or
// channel order.
TEST(Png, HoldsTheGivenPixels) {
  const std::vector<std::uint32_t> rgb = {0x000000, 0xFFFFFF, 0xAA5500, 0x55FFFF, 0x0000AA, 0x123456};
  const auto path = TempPath("three_by_two.png");
  std::string error;
  ASSERT_TRUE(host::WriteRgbPng(path, 3, 2, rgb, &error)) << error;
  auto p = ReadPng(path);
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(p.rgb, rgb);
}

TEST(Png, SavesTheFrameAsThePaletteShowsIt) {
  platform::Graphics gfx;
  gfx.SetColor(12);
  gfx.Line(0, 0, 639, 349);
  gfx.PutPixel(639, 0, 14);
  // Changed after the pixel was drawn, so the saved colour must come from the palette at saving
  // time.
  gfx.SetPalette(14, 2);
  const auto path = TempPath("frame.png");
  std::string error;
  ASSERT_TRUE(host::WritePng(path, gfx, &error)) << error;

  auto p = ReadPng(path);
  EXPECT_EQ(p.width, 640);
  EXPECT_EQ(p.height, 350);
  // Stops here if reading failed, since the indexing below needs a full frame.
  ASSERT_EQ(p.rgb.size(), 640u * 350);
  EXPECT_EQ(p.rgb[0], 0xFF5555u);          // light red
  EXPECT_EQ(p.rgb[639], 0x00AA00u);        // entry 14 now shows EGA value 2, green
  // Index 349 * 640 is (0, 349), the bottom left corner, which the diagonal misses.
  EXPECT_EQ(p.rgb[349 * 640], 0x000000u);  // black
  std::vector<std::uint32_t> expected(640 * 350);
  gfx.ToRgb(expected);
  EXPECT_TRUE(p.rgb == expected);
}

TEST(Png, ReportsAFileThatCannotBeWritten) {
  platform::Graphics gfx;
  // TempPath leaves no/such/folder uncreated, so opening the file fails.
  const auto path = TempPath("no/such/folder/x.png");
  std::string error;
  EXPECT_FALSE(host::WritePng(path, gfx, &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
