// The built program itself, as a shell or a test script calls it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/check_course.h"
#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadText;

int LineOf(const std::string& path, const std::string& what) {
  const std::string text = ReadText(path);
  const auto at = text.find(what);
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::FreshTestFolder();
  }

  // Runs minibana in the test's folder; `args` as a shell would read them.
  Outcome Minibana(const std::string& args, const std::string& input = "") {
    std::ofstream(dir_ / "stdin.txt", std::ios::binary) << input;
    const std::string command = "cd '" + dir_.string() + "' && '" MINIBANA_EXE "' " + args +
                                " <stdin.txt >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = ReadText(dir_ / "stdout.txt");
    o.err = ReadText(dir_ / "stderr.txt");
    return o;
  }

  fs::path dir_;
};

TEST_F(Program, PlaysAScriptFromStandardInput) {
  auto o = Minibana("--headless --keys - --log run.log.jsonl", "snap:start.png\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_TRUE(fs::exists(dir_ / "start.png"));
  EXPECT_EQ(ReadText(dir_ / "run.log.jsonl"), "{\"event\":\"end\",\"reason\":\"keys-exhausted\"}\n");
}

TEST_F(Program, UsageErrorsExitWithTwo) {
  struct Case {
    const char* args;
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {"--bogus", "", "--bogus"},
      {"--headless --keys missing.keys", "", "cannot read the key script missing.keys"},
      {"--headless --keys -", "Enter Jump", "standard input:1: unknown key \"Jump\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    auto o = Minibana(c.args, c.input);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

// The second course passes the checker, each hole holed by the shot
// finder without a warning; a broken one is told by line with status 2.
TEST_F(Program, ChecksCourses) {
  for (const char* name : {"back-nine"}) {
    SCOPED_TRACE(name);
    auto o = Minibana(std::string("--check-course '" MINIBANA_SOURCE_DIR "/courses/") + name + ".course'");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("hole 9: the shot finder holes it in"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("can be played: nine holes"), std::string::npos) << o.out;
  }
  std::ofstream(dir_ / "eight.course") << "course Eight\n";
  auto o = Minibana("--check-course eight.course");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "eight.course:1: the course has no holes: a course has nine\n"
                   "minibana: the course eight.course cannot be played\n");
  // A hole the shot finder cannot hole within the strokes it has is a
  // warning: the course can still be played. (The original's holes 5 and 8
  // take two strokes.)
  std::ostringstream out, err;
  EXPECT_EQ(app::CheckCourseFile(MINIBANA_SOURCE_DIR "/courses/original.course", out, err, 1), 0);
  const std::string line5 = std::to_string(LineOf(MINIBANA_SOURCE_DIR "/courses/original.course", "hole 5"));
  const std::string line8 = std::to_string(LineOf(MINIBANA_SOURCE_DIR "/courses/original.course", "hole 8"));
  EXPECT_EQ(err.str(), std::string(MINIBANA_SOURCE_DIR "/courses/original.course:") + line5 +
                           ": warning: hole 5: the shot finder found no way into the cup within 1 stroke; make sure "
                           "a player can hole it\n" MINIBANA_SOURCE_DIR "/courses/original.course:" + line8 +
                           ": warning: hole 8: the shot finder found no way into the cup within 1 stroke; make sure "
                           "a player can hole it\n");
  EXPECT_NE(out.str().find("\"Original\" can be played"), std::string::npos) << out.str();
}

TEST_F(Program, TellsItsVersion) {
  auto o = Minibana("--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.rfind("minibana ", 0), 0u) << o.out;
}

}  // namespace
