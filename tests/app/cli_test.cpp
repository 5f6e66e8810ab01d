// The command line: options into RunOptions, help and version, and every
// fault a usage error with a readable message.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"

namespace {

// The result of one parse with the text of each stream kept apart, so that a test can tell help on
// standard output from a fault on standard error.
struct Parsed {
  app::CommandLine cl;
  std::string out, err;
};

Parsed Parse(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  auto cl = app::ParseCommandLine(args, out, err);
  return {cl, out.str(), err.str()};
}

TEST(CommandLine, ReadsEveryOption) {
  // The values differ from the defaults the next test pins down (volume 40 against 100, aspect off
  // against on), so an option that is read but not stored shows up here.
  auto p = Parse({"--headless", "--keys", "k.keys", "--screenshot", "s.png", "--log", "l.jsonl", "--audio",
                  "a.wav", "--scores", "dir/S.QO", "--max-game-time", "12.5", "--record", "r.keys",
                  "--fullscreen", "--scale", "3", "--aspect", "off", "--mute", "--volume", "40", "--course",
                  "c.course", "--players", "Ann,Bo"});
  // Stops the test before the next line dereferences an empty optional.
  ASSERT_TRUE(p.cl.options) << p.err;
  const auto& o = *p.cl.options;
  EXPECT_EQ(o.host, host::Host::kHeadless);
  EXPECT_EQ(o.keysPath, "k.keys");
  EXPECT_EQ(o.screenshotPath, "s.png");
  EXPECT_EQ(o.logPath, "l.jsonl");
  EXPECT_EQ(o.audioPath, "a.wav");
  EXPECT_EQ(o.scoresPath, "dir/S.QO");
  EXPECT_TRUE(o.scoresNamed);
  EXPECT_EQ(o.coursePath, "c.course");
  EXPECT_EQ(o.maxGameTimeSeconds, 12.5);
  EXPECT_EQ(o.recordPath, "r.keys");
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.scale, 3);
  EXPECT_FALSE(o.aspect);
  EXPECT_TRUE(o.mute);
  EXPECT_EQ(o.volume, 40);
  EXPECT_EQ(o.players, "Ann,Bo");
}

TEST(CommandLine, DefaultsWithoutOptions) {
  auto p = Parse({});
  ASSERT_TRUE(p.cl.options);
  const auto& o = *p.cl.options;
  EXPECT_EQ(o.host, host::Host::kWindow);
  EXPECT_EQ(o.scoresPath, "GOLF.QO");
  EXPECT_FALSE(o.scoresNamed);
  EXPECT_TRUE(o.coursePath.empty());
  EXPECT_TRUE(p.cl.checkCourse.empty());
  // Ten hours of game time, in seconds.
  EXPECT_EQ(o.maxGameTimeSeconds, 36000.0);
  EXPECT_TRUE(o.aspect);
  EXPECT_EQ(o.volume, 100);
  EXPECT_TRUE(o.screenshotPath.empty() && o.logPath.empty() && o.audioPath.empty());
}

TEST(CommandLine, CheckingACoursePlaysNothing) {
  auto p = Parse({"--check-course", "my.course"});
  // No options together with status 0 is neither a game to play nor a fault; checkCourse alone
  // tells the caller what is left to do.
  EXPECT_FALSE(p.cl.options);
  EXPECT_EQ(p.cl.exitStatus, 0);
  EXPECT_EQ(p.cl.checkCourse, "my.course");
}

TEST(CommandLine, NamesTheOptionsASettingsFileMayAlsoHold) {
  // An option counts as given even when its value switches it off. The list holds bare names
  // without the "=no" or the value, in the order typed here, and leaves out --log.
  auto p = Parse({"--fullscreen=no", "--volume", "30", "--log", "x.jsonl"});
  ASSERT_TRUE(p.cl.options) << p.err;
  EXPECT_FALSE(p.cl.options->fullscreen);
  EXPECT_EQ(p.cl.given, (std::vector<std::string>{"--fullscreen", "--volume"}));
  EXPECT_TRUE(Parse({}).cl.given.empty());
}

TEST(CommandLine, HelpAndVersionSucceed) {
  auto help = Parse({"--help"});
  EXPECT_FALSE(help.cl.options);
  EXPECT_EQ(help.cl.exitStatus, 0);
  for (const char* word : {"--headless", "--keys", "--max-game-time", "snap:FILE", "Exit status"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  // The keys a player plays with come first, before any option.
  const auto options = help.out.find("Options:");
  // A key missing from the help gives npos, the largest size_t, so it fails this comparison just
  // as a key listed after the options does.
  for (const char* key : {"Play keys:", "Enter or Space", "Esc", "F11", "Alt+Enter", "F12", "Pause", "Ctrl+F11"})
    EXPECT_LT(help.out.find(key), options) << key;

  auto version = Parse({"--version"});
  EXPECT_FALSE(version.cl.options);
  EXPECT_EQ(version.cl.exitStatus, 0);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the version number open.
  EXPECT_EQ(version.out.rfind("minibana ", 0), 0u) << version.out;
}

TEST(CommandLine, FaultsAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;  // a part of it
  };
  // The numbers sit just outside their ranges (scale 11 and -1, volume 101, game time 0), and "2x"
  // shows that a number with something after it is refused as a whole. Messages are matched in
  // part.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--headless"}, "--headless needs --keys"},
      {{"--keys"}, "--keys"},
      {{"--max-game-time", "0"}, "--max-game-time needs a positive number"},
      {{"--max-game-time", "soon"}, "--max-game-time"},
      {{"--scale", "11"}, "--scale 11: the zoom is a whole number from 1 to 10, or 0"},
      {{"--scale", "-1"}, "--scale -1: the zoom"},
      {{"--scale", "2x"}, "--scale 2x: the zoom"},
      {{"--aspect", "maybe"}, "--aspect"},
      {{"--volume", "101"}, "--volume"},
      {{"--scores", ""}, "--scores needs a file name"},
  };
  for (const auto& c : cases) {
    // Takes the first argument as the case's name, so each case needs at least one.
    SCOPED_TRACE(c.args.front());
    auto p = Parse(c.args);
    EXPECT_FALSE(p.cl.options);
    EXPECT_EQ(p.cl.exitStatus, 2);
    EXPECT_EQ(p.err.rfind("minibana: ", 0), 0u) << p.err;
    EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err;
  }
}

}  // namespace
