// The speaker's sound file: the header a player expects, one sample per
// 1/44100 s of game time, and each tone where the timeline puts it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/files/wav.h"

namespace {

using namespace std::chrono_literals;

// Each test has WriteWav render a tone timeline to disk, then reads the file back and checks raw
// bytes. TempPath makes the folder, ReadBytes loads the file, and Le, Tag and Samples pick
// numbers, chunk names and samples out of it. The tests use different file names, so none
// overwrites another's output.
std::string TempPath(const std::string& name) {
  auto dir = std::filesystem::path(MINIBANA_BINARY_DIR) / "tests" / "headless" / "tmp";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Builds the number from the highest byte down, so bytes 44 AC give 0xAC44, 44100. The at() call
// throws on a file that is too short.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + i);
  return v;
}

std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) { return {b.begin() + at, b.begin() + at + 4}; }

// Skips the 44 header bytes; the cast restores the sign, so FF FF becomes -1.
std::vector<std::int16_t> Samples(const std::vector<std::uint8_t>& b) {
  std::vector<std::int16_t> s;
  for (std::size_t i = 44; i + 1 < b.size(); i += 2) s.push_back(static_cast<std::int16_t>(Le(b, i, 2)));
  return s;
}

TEST(Wav, HeaderAndLengthFollowGameTime) {
  const std::vector<platform::ToneChange> timeline = {{500ms, 1000}, {1000ms, 0}};
  const auto path = TempPath("tone.wav");
  std::string error;
  ASSERT_TRUE(host::WriteWav(path, timeline, 1500ms, 44100, &error)) << error;
  const auto b = ReadBytes(path);
  // 1.5 s at 44100 samples a second is 66150 samples of two bytes each.
  ASSERT_EQ(b.size(), 44u + 2 * 66150);
  EXPECT_EQ(Tag(b, 0), "RIFF");
  // A RIFF size leaves out the tag and the size field itself, 8 bytes.
  EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
  EXPECT_EQ(Tag(b, 8), "WAVE");
  EXPECT_EQ(Tag(b, 12), "fmt ");
  EXPECT_EQ(Le(b, 16, 4), 16u);
  EXPECT_EQ(Le(b, 20, 2), 1u);  // PCM
  EXPECT_EQ(Le(b, 22, 2), 1u);  // mono
  EXPECT_EQ(Le(b, 24, 4), 44100u);
  EXPECT_EQ(Le(b, 28, 4), 88200u);
  EXPECT_EQ(Le(b, 32, 2), 2u);
  EXPECT_EQ(Le(b, 34, 2), 16u);
  EXPECT_EQ(Tag(b, 36), "data");
  EXPECT_EQ(Le(b, 40, 4), 2u * 66150);
}

TEST(Wav, TonesSoundWhereTheTimelinePutsThem) {
  const std::vector<platform::ToneChange> timeline = {{500ms, 1000}, {1000ms, 0}};
  const auto path = TempPath("tone_placed.wav");
  ASSERT_TRUE(host::WriteWav(path, timeline, 1500ms));
  const auto s = Samples(ReadBytes(path));
  ASSERT_EQ(s.size(), 66150u);

  for (std::size_t i = 0; i < 22050; ++i) ASSERT_EQ(s[i], 0) << "sound before the tone, sample " << i;
  // 1000 Hz for half a second: about 1000 changes of sign.
  int crossings = 0;
  // Starts one past the tone's first sample, 22050, so that s[i - 1] never reaches back into the
  // silence.
  for (std::size_t i = 22051; i < 44100; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 1000, 50);
  // Silence again once the tone has had a quarter of a second to die away.
  for (std::size_t i = 55125; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "sound after the tone, sample " << i;
}

TEST(Wav, EmptyRunGivesAnEmptyButValidFile) {
  const auto path = TempPath("empty.wav");
  ASSERT_TRUE(host::WriteWav(path, {}, 0ms));
  const auto b = ReadBytes(path);
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(Le(b, 4, 4), 36u);
  EXPECT_EQ(Le(b, 40, 4), 0u);
}

TEST(Wav, ReportsAFileThatCannotBeWritten) {
  std::string error;
  // TempPath creates only its own tmp folder, not the folders inside the name, so there is nowhere
  // to put the file.
  EXPECT_FALSE(host::WriteWav(TempPath("no/such/folder/x.wav"), {}, 1s, 44100, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
