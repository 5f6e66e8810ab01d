// The settings file: what is read, what a faulty line costs (only itself),
// and that a save changes only the lines it must.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/settings.h"
#include "support/file_size_limit.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using app::Settings;
using testing_support::FreshTestFolder;
using testing_support::ReadText;

// Checks how "key = value" text becomes settings and goes back into text, on strings in memory and
// on real files in a fresh folder. ParseSettings turns text into a Settings of optional fields and
// a list of faults; UpdateSettings writes changed fields back into old text, and the load and save
// calls do the same on disk. An unset field means the key was not given when reading and is left
// alone when saving. ApplySettings copies the fields into RunOptions, except those whose option
// was named on the command line.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(Settings, ReadsEveryKeyInItsForms) {
  // The fields are filled by position: fullscreen, scale, aspect, volume, mute, players. The input
  // mixes a CRLF ending, outer blanks and an equals sign without spaces, none of which may end up
  // in a value.
  auto r = app::ParseSettings(
      "# a comment\n"
      "\n"
      "fullscreen = yes\r\n"
      "  Scale=3  \n"
      "aspect = off\n"
      "volume = 40\n"
      "mute = true\n");
  EXPECT_TRUE(r.faults.empty());
  EXPECT_EQ(r.settings, (Settings{true, 3, false, 40, true, std::nullopt}));

  // Scale 0 must come back as a set value, not as unset, and the last line has no newline yet
  // still counts.
  auto words = app::ParseSettings("fullscreen = on\nmute = 0\naspect = no\nvolume = 100\nscale = 0");
  EXPECT_TRUE(words.faults.empty());
  EXPECT_EQ(words.settings, (Settings{true, 0, false, 100, false, std::nullopt}));
}

TEST(Settings, AFaultyLineIsReportedOnceAndTheOthersKept) {
  struct Case {
    std::string line;
    const char* says;  // a part of the report
  };
  // Several rows sit just past a limit: volume 101, or Bartholomew with 11 letters against 10. The
  // twenty-digit volume does not fit in 64 bits, so it must be refused rather than wrapped into
  // range.
  const Case cases[] = {
      {"scale = banana", "scale is a whole number"},
      {"scale = 11", "scale is a whole number"},
      {"scale = -1", "scale is a whole number"},
      {"volume = 101", "volume is a whole number from 0 to 100"},
      {"volume = 5%", "volume"},
      {"volume = 99999999999999999999", "volume"},
      {"fullscreen = maybe", "fullscreen is yes or no"},
      {"aspect = 4:3", "aspect is on or off"},
      {"players = Ann,,Bo", "player 2 has no name"},
      {"players = Ann, Bartholomew", "longer than the board's 10 characters"},
      {"colour = red", "no setting is called \"colour\""},
      {"just words", "not a \"key = value\" line"},
      {std::string(200, '\xff'), "not a \"key = value\" line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The faulty line stands second, between two good ones, and lines count from 1. For "volume =
    // 101" the earlier 30 has to survive, so a bad value may not clear one already read.
    auto r = app::ParseSettings("volume = 30\n" + c.line + "\nmute = yes\n");
    ASSERT_EQ(r.faults.size(), 1u);
    EXPECT_EQ(r.faults[0].line, 2);
    EXPECT_NE(r.faults[0].what.find(c.says), std::string::npos) << r.faults[0].what;
    EXPECT_EQ(r.settings.volume, 30);
    EXPECT_EQ(r.settings.mute, true);
  }
}

TEST(Settings, PlayersAsWritten) {
  auto r = app::ParseSettings("players = Ann, Bo , Cy\n");
  EXPECT_TRUE(r.faults.empty());
  EXPECT_EQ(r.settings.players, "Ann, Bo , Cy");
  host::RunOptions o;
  app::ApplySettings(r.settings, {}, o);
  EXPECT_EQ(o.players, "Ann, Bo , Cy");
  o.players = "Di";  // as --players Di left it
  // The set holds the options given on the command line; naming --players keeps Di although the
  // file has a list.
  app::ApplySettings(r.settings, {"--players"}, o);
  EXPECT_EQ(o.players, "Di");
}

TEST(Settings, TheLastLineOfAKeyCounts) {
  auto r = app::ParseSettings("volume = 10\nvolume = 20\n");
  EXPECT_EQ(r.settings.volume, 20);
}

TEST(Settings, UpdateRewritesOnlyTheChangedKeys) {
  const std::string before =
      "# mine\n"
      "volume = 10\n"
      "scale = banana\n"
      "volume = 20\n"
      "aspect = off\n";
  // Volume is changed on its last line, the one that counts when read; changing the first would
  // still read back 20. Fullscreen has no line yet, so it is added at the end.
  Settings changes;
  changes.volume = 55;
  changes.fullscreen = true;
  EXPECT_EQ(app::UpdateSettings(before, changes),
            "# mine\n"
            "volume = 10\n"
            "scale = banana\n"
            "volume = 55\n"
            "aspect = off\n"
            "fullscreen = yes\n");

  // A new file starts with a comment naming the keys, and reads back.
  std::string fresh = app::UpdateSettings("", changes);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(fresh.rfind("# minibana", 0), 0u) << fresh;
  auto r = app::ParseSettings(fresh);
  EXPECT_TRUE(r.faults.empty());
  EXPECT_EQ(r.settings, (Settings{true, std::nullopt, std::nullopt, 55, std::nullopt, std::nullopt}));
}

TEST(SettingsFile, RoundTripThroughTheDisk) {
  fs::path dir = FreshTestFolder();
  // The two folders above the file are not made here, so the save has to create them.
  fs::path file = dir / "config" / "minibana" / "minibana.conf";
  EXPECT_EQ(app::LoadSettingsFile(file).settings, Settings{});  // none yet, and no fault
  EXPECT_TRUE(app::LoadSettingsFile(file).faults.empty());

  std::string why;
  ASSERT_TRUE(app::SaveSettingsFile(file, {true, 2, false, 70, true, std::nullopt}, &why)) << why;
  auto r = app::LoadSettingsFile(file);
  EXPECT_TRUE(r.faults.empty());
  EXPECT_EQ(r.settings, (Settings{true, 2, false, 70, true, std::nullopt}));

  Settings later;
  // With one field set, the other values can come only from the text already in the file.
  later.volume = 35;
  ASSERT_TRUE(app::SaveSettingsFile(file, later, &why)) << why;
  EXPECT_EQ(app::LoadSettingsFile(file).settings, (Settings{true, 2, false, 35, true, std::nullopt}));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(file.parent_path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"minibana.conf"});  // no temporary file left
}

TEST(SettingsFile, ASaveKeepsAFaultyLineAndALink) {
  fs::path dir = FreshTestFolder();
  Write(dir / "real.conf", "volume = loud\nmute = yes\n");
  // Renaming a new file over this path would replace the link by a plain file and leave real.conf
  // unchanged.
  fs::create_symlink(dir / "real.conf", dir / "minibana.conf");
  Settings changes;
  changes.fullscreen = false;
  std::string why;
  ASSERT_TRUE(app::SaveSettingsFile(dir / "minibana.conf", changes, &why)) << why;
  EXPECT_TRUE(fs::is_symlink(dir / "minibana.conf"));
  EXPECT_EQ(ReadText(dir / "real.conf"), "volume = loud\nmute = yes\nfullscreen = no\n");
}

TEST(SettingsFile, AFileThatCannotBeReadIsReportedAndNeverOverwritten) {
  fs::path dir = FreshTestFolder();
  fs::create_directory(dir / "minibana.conf");
  auto r = app::LoadSettingsFile(dir / "minibana.conf");
  ASSERT_EQ(r.faults.size(), 1u);
  EXPECT_EQ(r.faults[0].line, 0);

  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Write(dir / "locked.conf", "volume = 20\n");
  // The owner may write but not read, so a save that took the failed read for an empty file could
  // wipe out volume = 20.
  chmod((dir / "locked.conf").c_str(), 0200);
  Settings changes;
  changes.volume = 90;
  std::string why;
  EXPECT_FALSE(app::SaveSettingsFile(dir / "locked.conf", changes, &why));
  EXPECT_FALSE(why.empty());
  chmod((dir / "locked.conf").c_str(), 0600);
  EXPECT_EQ(ReadText(dir / "locked.conf"), "volume = 20\n");
}

// A save that cannot be finished (here the disk fills part way) leaves the
// old file as it was and nothing beside it, and says why.
TEST(SettingsFile, AFailedWriteKeepsTheOldFile) {
  fs::path dir = FreshTestFolder();
  const std::string old = "# mine\nvolume = 20\n";
  Write(dir / "minibana.conf", old);
  Settings changes;
  changes.fullscreen = true;
  changes.scale = 3;
  std::string why;
  {
    // The limit is the old text's own size, so the longer new text cannot fit; it ends with the
    // braces, before the folder is checked.
    testing_support::FileSizeLimit limit(old.size());
    EXPECT_FALSE(app::SaveSettingsFile(dir / "minibana.conf", changes, &why));
  }
  EXPECT_EQ(why, std::strerror(EFBIG));
  EXPECT_EQ(ReadText(dir / "minibana.conf"), old);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"minibana.conf"});
}

TEST(Settings, TheCommandLineWins) {
  host::RunOptions o;
  o.volume = 20;  // as --volume 20 left it
  app::ApplySettings({true, 3, false, 80, true, std::nullopt}, {"--volume"}, o);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.scale, 3);
  EXPECT_FALSE(o.aspect);
  EXPECT_EQ(o.volume, 20);
  EXPECT_TRUE(o.mute);
}

}  // namespace
