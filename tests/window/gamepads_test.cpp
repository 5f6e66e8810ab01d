// The player's gamecontrollerdb.txt: read when it is there, and what is
// wrong with it said on the terminal while SDL's own mappings go on (a pad
// played in the window: window_gamepad_e2e).
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/window/gamepads.h"

namespace {

namespace fs = std::filesystem;
using window::Gamepads;

class GamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(0), 0);
    dir_ = fs::temp_directory_path() / ("minibana-gamepads-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SDL_Quit();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(GamepadsTest, ThePlayersMappingsAreReadAndTheirFaultsSaid) {
  const std::string line =
      "03000000aa0b00001100000000000000,minibana mapped pad,a:b0,b:b1,start:b7,dpup:h0.1,dpdown:h0.4,"
      "dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,platform:";
  struct Case {
    const char* name;
    std::string content;  // none: no file; "/": a folder
    std::string said;     // what the terminal says, in part; empty: nothing
  } cases[] = {
      {"no file: nothing to say", "", ""},
      {"a mapping for this system", line + "Linux,\n", ""},
      {"lines for other systems only", line + "Windows,\n# a comment\n", "has no gamepad mapping for Linux"},
      {"a folder in its place", "/", "gamecontrollerdb.txt: not a file; SDL's own are used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / "gamecontrollerdb.txt";
    fs::remove_all(file);
    if (c.content == "/") fs::create_directory(file);
    else if (!c.content.empty()) std::ofstream(file) << c.content;
    std::ostringstream err;
    {
      Gamepads pads(file, err);
      EXPECT_EQ(err.str(), "");  // nothing is read before the pads are started
      pads.Start();
      pads.Start();  // once only: a fault is said once
      EXPECT_FALSE(pads.Connected());
    }
    if (c.said.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
      EXPECT_EQ(err.str().find(c.said), err.str().rfind(c.said)) << err.str();  // said once
    }
  }
}

}  // namespace
