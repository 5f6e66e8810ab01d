// The score file through the real program, one fault at a time: what the
// player sees (exit status, the console message) and what is left on disk.
// Each fault is made so that it holds for root too: a directory or a pipe
// in the file's place, missing or non-directory parents, permission bits the
// game honours itself, a file size limit, and faults injected into the
// program's own file calls (tests/reliability/fault_shim.c).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/reliability/child_process.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;
using reliability::ChildOptions;
using reliability::ChildOutcome;

// As the terminal shows it in a UTF-8 locale; the game ends its line.
const std::string kCannotCreate =
    "Kan ej skapa \"Golf.Qo\", vg. tag bort ev. klisterlappar fr\xC3\xA5n skivan!\n";

// Abandons the round (100 strokes), which does not qualify against the
// defaults, and ends the game on the board.
const std::string kQuit = "Esc Esc\n";
// Abandons the round, enters it as AB (it beats a table of 200s), and ends.
const std::string kQualify = "Esc \"AB\" Enter Esc\n";

Bytes Record(const std::string& name, int total) {
  Bytes r;
  for (int k = 0; k < 10; ++k) {
    std::string slot(11, '\0');
    slot[0] = static_cast<char>(name.size());
    std::copy(name.begin(), name.end(), slot.begin() + 1);
    r += slot;
  }
  return r + std::string(10, static_cast<char>(total));
}

// A table that any abandoned round beats; the slots' spare bytes are not
// zero, as in a file another program wrote.
Bytes WeakTable() {
  Bytes r;
  for (int k = 0; k < 10; ++k) r += std::string{char(3), 'P', char('0' + k), 'x', 'y', 'z', 'w', 'v', 'u', 't', 's'};
  return r + std::string(10, static_cast<char>(200));
}

// WeakTable after the round of kQualify: AB with 100 strokes goes to the
// last entry and the sort exchanges it with the first. Names move as
// length and characters; the slots' spare bytes stay where they were.
Bytes WeakTableWithAB() {
  const Bytes weak = WeakTable();
  return Bytes{char(2), 'A', 'B'} + weak.substr(3, 8) + weak.substr(11, 88) + weak.substr(0, 11) + char(100) +
         std::string(9, static_cast<char>(200));
}

Bytes ReadBytes(const fs::path& p) { return reliability::ReadFileText(p); }

void WriteBytes(const fs::path& p, const Bytes& b) { std::ofstream(p, std::ios::binary | std::ios::trunc) << b; }

class ScoreFileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "minibana-faults-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // Give back every permission first, so that nothing blocks the clean-up.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // Runs minibana headless in the test's folder with `script` and the score
  // file at `scores` (relative to that folder).
  ChildOutcome Play(const std::string& script, const std::string& scores, std::vector<std::string> env = {},
                    std::optional<rlim_t> fileSizeLimit = {}) {
    WriteBytes(dir_ / "round.keys", script);
    ChildOptions o;
    o.dir = dir_;
    o.env = std::move(env);
    o.env.push_back("LC_ALL=C.UTF-8");
    o.fileSizeLimit = fileSizeLimit;
    return reliability::RunChild(MINIBANA_EXE, {"--headless", "--keys", "round.keys", "--scores", scores}, o);
  }

  // The same, with one fault of the shim switched on.
  ChildOutcome PlayWithFault(const std::string& fault, const std::string& script, const std::string& scores,
                             std::optional<rlim_t> fileSizeLimit = {}) {
    return Play(script, scores,
                {"LD_PRELOAD=" MINIBANA_FAULT_SHIM, "MINIBANA_FAULT=" + fault,
                 // The sanitizer build's runtime wants to be loaded first; the
                 // shim only passes calls on.
                 "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1"},
                fileSizeLimit);
  }

  // Names in the folder other than the script and those given.
  std::vector<std::string> Strays(std::vector<std::string> expected) const {
    expected.push_back("round.keys");
    std::vector<std::string> strays;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) strays.push_back(name);
    }
    return strays;
  }

  fs::path dir_;
};

std::string Describe(const ChildOutcome& o) {
  return "exit " + std::to_string(o.exitCode) + ", signal " + std::to_string(o.signal) +
         (o.timedOut ? ", timed out" : "") + ", stderr: [" + o.err + "]";
}

// A start with the file missing, damaged or unusable.
TEST_F(ScoreFileFaults, AtTheStart) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    std::string scores;  // as given to --scores
    int exitCode;        // 1 when the file can be neither opened nor made
    std::function<void(const fs::path& dir)> check;
    std::vector<std::string> left;  // what the folder holds afterwards
    std::optional<rlim_t> fileSizeLimit = {};
    std::string fault = {};
  };
  const Bytes defaults = Record("Qo", 40);
  const Bytes someBytes = WeakTable().substr(0, 50);
  const auto unchanged = [](Bytes b) { return [b](const fs::path& d) { EXPECT_EQ(ReadBytes(d / "GOLF.QO"), b); }; };
  const auto none = [](const fs::path&) {};
  const Case cases[] = {
      {"missing: made with the defaults", none, "GOLF.QO", 0, unchanged(defaults), {"GOLF.QO"}},
      {"50 bytes: read, and left as they are", [&](const fs::path& d) { WriteBytes(d / "GOLF.QO", someBytes); },
       "GOLF.QO", 0, unchanged(someBytes), {"GOLF.QO"}},
      {"a directory in its place", [](const fs::path& d) { fs::create_directory(d / "GOLF.QO"); }, "GOLF.QO", 1,
       [](const fs::path& d) { EXPECT_TRUE(fs::is_empty(d / "GOLF.QO")); }, {"GOLF.QO"}},
      {"its directory is missing", none, "gone/GOLF.QO", 1,
       [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "gone")); }, {}},
      {"its directory is a file", [](const fs::path& d) { WriteBytes(d / "plain", "x"); }, "plain/GOLF.QO", 1,
       [](const fs::path& d) { EXPECT_EQ(ReadBytes(d / "plain"), "x"); }, {"plain"}},
      {"no permissions at all",
       [&](const fs::path& d) {
         WriteBytes(d / "GOLF.QO", WeakTable());
         fs::permissions(d / "GOLF.QO", fs::perms::none);
       },
       "GOLF.QO", 1, unchanged(WeakTable()), {"GOLF.QO"}},
      {"a pipe in its place", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "GOLF.QO").c_str(), 0666), 0); },
       "GOLF.QO", 1, [](const fs::path& d) { EXPECT_TRUE(fs::is_fifo(d / "GOLF.QO")); }, {"GOLF.QO"}},
      {"missing, and the disk is full after 60 bytes", none, "GOLF.QO", 0,
       [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "GOLF.QO")); }, {}, 60},
      {"missing, and the disk fills after one byte", none, "GOLF.QO", 0,
       [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "GOLF.QO")); }, {}, {}, "write-enospc"},
      {"missing, and its flush to disk fails", none, "GOLF.QO", 0,
       [](const fs::path& d) { EXPECT_FALSE(fs::exists(d / "GOLF.QO")); }, {}, {}, "fsync-fails"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.make(dir_);
    // A start that ends at once reads no key; the others end on the board.
    const std::string script = c.exitCode == 1 ? "" : kQuit;
    const ChildOutcome o = c.fault.empty() ? Play(script, c.scores, {}, c.fileSizeLimit)
                                           : PlayWithFault(c.fault, script, c.scores);
    EXPECT_EQ(o.exitCode, c.exitCode) << Describe(o);
    // The one message of the game, and nothing else on the console.
    EXPECT_EQ(o.err, c.exitCode == 1 ? kCannotCreate : "") << Describe(o);
    EXPECT_EQ(o.out, "");
    c.check(dir_);
    EXPECT_EQ(Strays(c.left), std::vector<std::string>{});
  }
}

// A file the player marked read-only to keep the table: the game plays with
// it, says once that no score will be saved, enters a qualifying round for
// the rest of the game, and leaves the file as it was, bytes and mode.
TEST_F(ScoreFileFaults, AReadOnlyFileIsPlayedWithAndLeftAsItWas) {
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  WriteBytes(dir_ / "GOLF.QO", WeakTable());
  fs::permissions(dir_ / "GOLF.QO", readOnly);
  WriteBytes(dir_ / "round.keys", kQualify);
  ChildOptions o;
  o.dir = dir_;
  o.env.push_back("LC_ALL=C.UTF-8");
  const ChildOutcome r = reliability::RunChild(
      MINIBANA_EXE, {"--headless", "--keys", "round.keys", "--scores", "GOLF.QO", "--log", "run.jsonl"}, o);
  EXPECT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(r.err, "minibana: GOLF.QO can be read but not written: the scores of this game will not be saved\n");
  EXPECT_NE(ReadBytes(dir_ / "run.jsonl").find(R"({"event":"round","total":100,"qualified":true})"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir_ / "GOLF.QO"), WeakTable());
  EXPECT_EQ(fs::status(dir_ / "GOLF.QO").permissions(), readOnly);
  EXPECT_EQ(Strays({"GOLF.QO", "run.jsonl"}), std::vector<std::string>{});
}

// A qualifying round whose save fails part way: the game goes on without a
// word, and the previous table stays on disk, whole.
TEST_F(ScoreFileFaults, WhenSaving) {
  struct Case {
    const char* name;
    std::string fault;
    std::optional<rlim_t> fileSizeLimit;
  };
  const Case cases[] = {
      {"the disk is full after 60 bytes", "", 60},
      {"the disk fills after one byte", "write-enospc", {}},
      {"the flush to disk fails", "fsync-fails", {}},
      {"replacing the old file fails", "rename-fails", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_ / "GOLF.QO", WeakTable());
    const ChildOutcome o = c.fault.empty() ? Play(kQualify, "GOLF.QO", {}, c.fileSizeLimit)
                                           : PlayWithFault(c.fault, kQualify, "GOLF.QO");
    EXPECT_EQ(o.exitCode, 0) << Describe(o);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(ReadBytes(dir_ / "GOLF.QO"), WeakTable());
    EXPECT_EQ(Strays({"GOLF.QO"}), std::vector<std::string>{});
  }
}

// Without a fault the same round is saved: one sorted record, byte for byte.
TEST_F(ScoreFileFaults, TheSameRoundSavedWithoutAFault) {
  WriteBytes(dir_ / "GOLF.QO", WeakTable());
  const ChildOutcome o = Play(kQualify, "GOLF.QO");
  ASSERT_EQ(o.exitCode, 0) << Describe(o);
  EXPECT_EQ(ReadBytes(dir_ / "GOLF.QO"), WeakTableWithAB());
  EXPECT_EQ(Strays({"GOLF.QO"}), std::vector<std::string>{});
}

// A shared score file: the player may write the file but not its folder,
// so no new file can be made beside it. The save goes into the file
// itself, as the old game's did, instead of being lost; a full disk still
// leaves the old file.
TEST_F(ScoreFileFaults, SavedInPlaceWhereTheFolderTakesNoNewFile) {
  struct Case {
    const char* name;
    Bytes before;
    std::optional<rlim_t> fileSizeLimit;
    bool saved;
  };
  const Bytes weak = WeakTable();
  const Case cases[] = {
      {"a whole table", weak, {}, true},
      {"a longer file: cut to one record", weak + "trailing bytes", {}, true},
      {"a short file and no room to grow it", weak.substr(0, 50), 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_ / "GOLF.QO", c.before);
    const ChildOutcome o = PlayWithFault("dir-readonly", kQualify, "GOLF.QO", c.fileSizeLimit);
    EXPECT_EQ(o.exitCode, 0) << Describe(o);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(ReadBytes(dir_ / "GOLF.QO"), c.saved ? WeakTableWithAB() : c.before);
    EXPECT_EQ(Strays({"GOLF.QO"}), std::vector<std::string>{});
  }
  // With no file to write into, the start ends as before.
  fs::remove(dir_ / "GOLF.QO");
  const ChildOutcome none = PlayWithFault("dir-readonly", "", "GOLF.QO");
  EXPECT_EQ(none.exitCode, 1) << Describe(none);
  EXPECT_EQ(none.err, kCannotCreate);
  EXPECT_FALSE(fs::exists(dir_ / "GOLF.QO"));
}

// Killed between writing the new file and putting it in place, as a crash
// or a power cut would leave it: the old file is whole, and the next game
// reads it and saves over it as usual.
TEST_F(ScoreFileFaults, KilledBetweenWritingAndReplacing) {
  WriteBytes(dir_ / "GOLF.QO", WeakTable());
  const ChildOutcome killed = PlayWithFault("rename-crash", kQualify, "GOLF.QO");
  EXPECT_EQ(killed.signal, SIGKILL) << Describe(killed);
  EXPECT_EQ(ReadBytes(dir_ / "GOLF.QO"), WeakTable());

  const std::vector<std::string> leftBehind = Strays({"GOLF.QO"});
  const ChildOutcome next = Play(kQualify, "GOLF.QO");
  EXPECT_EQ(next.exitCode, 0) << Describe(next);
  EXPECT_EQ(ReadBytes(dir_ / "GOLF.QO"), WeakTableWithAB());
  // The crash's unfinished file is the only thing it may leave behind.
  EXPECT_LE(leftBehind.size(), 1u);
  EXPECT_EQ(Strays({"GOLF.QO"}), leftBehind);
}

}  // namespace
