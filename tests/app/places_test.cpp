// The player's folders from the environment, by the XDG rules.
#include <gtest/gtest.h>

#include <map>

#include "app/places.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FreshTestFolder;

// The lambda holds its own copy of the map, so it stays valid after the argument is gone. A
// variable that is not in the map reads as an empty string, just like one set to nothing.
app::Environment Env(std::map<std::string, std::string> vars) {
  return [vars](const char* name) {
    auto it = vars.find(name);
    return it == vars.end() ? std::string() : it->second;
  };
}

TEST(Places, FromTheXdgVariablesElseTheHomeFolder) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    const char* data;
    const char* config;
  };
  // A relative path counts as no path at all: "data" and "./c" both give way to the folders under
  // HOME.
  const Case cases[] = {
      {"both set", {{"HOME", "/h"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}}, "/d/minibana", "/c/minibana"},
      {"unset", {{"HOME", "/h"}}, "/h/.local/share/minibana", "/h/.config/minibana"},
      {"empty", {{"HOME", "/h"}, {"XDG_DATA_HOME", ""}}, "/h/.local/share/minibana", "/h/.config/minibana"},
      {"relative is ignored", {{"HOME", "/h"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "./c"}},
       "/h/.local/share/minibana", "/h/.config/minibana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto places = app::FindPlaces(Env(c.env));
    ASSERT_TRUE(places);
    EXPECT_EQ(places->dataDir, c.data);
    EXPECT_EQ(places->configDir, c.config);
  }
  // HOME is left out here: with both XDG variables set, the places are found without it.
  auto p = app::FindPlaces(Env({{"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}}));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ScoreFile(), "/d/minibana/GOLF.QO");
  EXPECT_EQ(p->ConfigFile(), "/c/minibana/minibana.conf");
}

TEST(Places, ScreenshotsGoToThePicturesFolder) {
  fs::path home = FreshTestFolder();
  app::Places places{home / "data" / "minibana", home / "config" / "minibana"};
  const auto none = [] { return fs::path(); };
  const auto found = [] { return fs::path("/from/the/tool"); };

  // The four calls go down the order of choice: the variable, the tool's answer, Pictures under
  // the home folder, the data folder.
  EXPECT_EQ(app::ScreenshotFolder(places, Env({{"HOME", home}, {"XDG_PICTURES_DIR", "/p"}}), found), "/p");
  EXPECT_EQ(app::ScreenshotFolder(places, Env({{"HOME", home}}), found), "/from/the/tool");
  // Has to run before Pictures is made: the same call gives the other answer once that folder
  // exists on disk.
  EXPECT_EQ(app::ScreenshotFolder(places, Env({{"HOME", home}}), none), places.dataDir);
  fs::create_directory(home / "Pictures");
  EXPECT_EQ(app::ScreenshotFolder(places, Env({{"HOME", home}}), none), home / "Pictures");
}

}  // namespace
