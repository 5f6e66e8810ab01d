// The built program itself, as a shell or a test script calls it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadText;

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

TEST_F(Program, TellsItsVersion) {
  auto o = Minibana("--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.rfind("minibana ", 0), 0u) << o.out;
}

}  // namespace
