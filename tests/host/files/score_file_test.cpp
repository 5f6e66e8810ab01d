// The score file on a real disk: short, long and missing files, the
// failures that end the start, and saves that fail part way, which must
// leave the previous file whole. Every fault here holds when run as root.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "host/files/file_record.h"
#include "scores/scores.h"
#include "tests/support/fake_platform.h"
#include "tests/support/file_size_limit.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kMessage =
    "Kan ej skapa \"Golf.Qo\", vg. tag bort ev. klisterlappar fr\x86n skivan!";

Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes Pattern(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}

Bytes BytesOf(const scores::ScoreTable& t) {
  auto r = scores::ToRecord(t);
  return Bytes(r.begin(), r.end());
}

scores::ScoreTable DefaultTable() {
  testing_support::FakeMachine m;
  game::GameState s;
  EXPECT_TRUE(scores::LoadScores(s, m.p));
  return s.ScoreTable;
}

// A fresh directory per test, with the game's machine wired to a score
// file in it.
class ScoreFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "minibana-scores-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = dir / "GOLF.QO";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }

  // Everything in the directory but the score file itself.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != "GOLF.QO") names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir, path;
  testing_support::FakeMachine m;
  game::GameState s;
};

TEST_F(ScoreFileOnDisk, LoadReadsWhatThereIsAndCreatesOnlyAMissingFile) {
  struct Case {
    const char* name;
    std::optional<Bytes> file;  // empty: no file
  };
  const Case cases[] = {
      {"no file: created with the defaults", std::nullopt},
      {"0 bytes: the defaults, file untouched", Bytes{}},
      {"115 bytes: all names, totals 1 to 5", Pattern(115)},
      {"130 bytes: the first 120", Pattern(130)},
  };
  const Bytes defaults = BytesOf(DefaultTable());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    if (c.file) WriteAll(path, *c.file);
    host::FileRecordFile file(path.string());
    platform::Platform p{m.gfx, m.keyboard, m.clock, m.speaker, file, m.console, m.events};

    EXPECT_TRUE(scores::LoadScores(s, p));

    Bytes table = defaults;
    if (c.file) std::copy_n(c.file->begin(), std::min<std::size_t>(c.file->size(), 120), table.begin());
    EXPECT_EQ(BytesOf(s.ScoreTable), table);
    EXPECT_EQ(ReadAll(path), c.file ? *c.file : defaults);
    EXPECT_TRUE(m.console.text.empty());
    EXPECT_TRUE(Leftovers().empty());
  }
}

TEST_F(ScoreFileOnDisk, SaveLeavesExactlyOneRecordAndKeepsPermissions) {
  WriteAll(path, Pattern(130));
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  host::FileRecordFile file(path.string());
  platform::Platform p{m.gfx, m.keyboard, m.clock, m.speaker, file, m.console, m.events};
  EXPECT_TRUE(scores::LoadScores(s, p));
  scores::SortAndSaveScores(s, p);
  EXPECT_EQ(ReadAll(path), BytesOf(s.ScoreTable));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(Leftovers().empty());
}

// A file marked read-only (or that cannot be written) is read all the same:
// the game plays with its table, a qualifying round is entered and kept for
// the rest of the game, and the save that follows leaves the file as it was.
TEST_F(ScoreFileOnDisk, AReadOnlyFileIsReadAndNeverWritten) {
  const Bytes old = Pattern(120);
  WriteAll(path, old);
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read;
  fs::permissions(path, readOnly);
  host::FileRecordFile file(path.string());
  int told = 0;
  file.onReadOnly = [&] { ++told; };
  platform::Platform p{m.gfx, m.keyboard, m.clock, m.speaker, file, m.console, m.events};

  ASSERT_TRUE(scores::LoadScores(s, p));
  EXPECT_TRUE(file.ReadOnly());
  EXPECT_EQ(BytesOf(s.ScoreTable), old);
  s.Strokes = 0;  // beats every total of the pattern
  m.keyboard.Press({'A', 'B', 13});
  m.keyboard.Pause();
  m.keyboard.Press({27});
  ASSERT_TRUE(m.Play(scores::ShowScoreBoard(s, p)));
  EXPECT_EQ(scores::NameOf(s.ScoreTable.Names[0]), "AB") << "the round is on the board";
  EXPECT_EQ(s.ScoreTable.Scores[0], 0);
  EXPECT_TRUE(scores::LoadScores(s, p)) << "read again, it is the same file";
  EXPECT_EQ(told, 1) << "said once";
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(fs::status(path).permissions(), readOnly);
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_TRUE(m.console.text.empty()) << "the game itself says nothing of it";
}

// Neither open nor create works: the console gets the message and the game
// ends with a failure status before any screen opens.
TEST_F(ScoreFileOnDisk, StartEndsWithMessageWhenTheFileCannotBeMade) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& dir, const fs::path& file);
    fs::path (*where)(const fs::path& dir);
  };
  const Case cases[] = {
      {"a directory stands where the file should be",
       [](const fs::path&, const fs::path& f) { fs::create_directory(f); },
       [](const fs::path& d) { return d / "GOLF.QO"; }},
      {"the file's directory does not exist", [](const fs::path&, const fs::path&) {},
       [](const fs::path& d) { return d / "missing" / "GOLF.QO"; }},
      {"a file without any read permission",
       [](const fs::path&, const fs::path& f) {
         WriteAll(f, Pattern(120));
         fs::permissions(f, fs::perms::none);
       },
       [](const fs::path& d) { return d / "GOLF.QO"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::FakeMachine machine;
    fs::path where = c.where(dir);
    c.make(dir, where);
    const bool wasFile = fs::is_regular_file(where);
    const Bytes before = wasFile ? ReadAll(where) : Bytes{};
    host::FileRecordFile file(where.string());
    platform::Platform p{machine.gfx, machine.keyboard, machine.clock, machine.speaker,
                         file,        machine.console,  machine.events};
    // The whole program: it must end at once, with a failure status.
    const std::optional<int> exitCode = testing_support::ResultOn(machine.keyboard, game::RunGame(s, p));
    ASSERT_TRUE(exitCode.has_value()) << "the start went on";
    EXPECT_NE(*exitCode, 0);
    EXPECT_EQ(machine.gfx.Generation(), platform::Graphics().Generation()) << "a screen was drawn";
    EXPECT_EQ(machine.console.text, kMessage);
    EXPECT_EQ(machine.console.text.size(), 67u);
    if (wasFile) {
      EXPECT_EQ(ReadAll(where), before);
    }
    std::error_code ec;
    fs::permissions(where, fs::perms::owner_all, ec);
    fs::remove_all(where, ec);
    EXPECT_TRUE(Leftovers().empty());
  }
}

using testing_support::FileSizeLimit;

TEST_F(ScoreFileOnDisk, FailedSavesLeaveThePreviousFileWhole) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& file);
    void (*save)(host::FileRecordFile& file, game::GameState& s, platform::Platform& p);
  };
  const Case cases[] = {
      {"the write stops part way (file size limit)", [](const fs::path&) {},
       [](host::FileRecordFile&, game::GameState& s, platform::Platform& p) {
         FileSizeLimit limit(60);
         scores::SortAndSaveScores(s, p);
       }},
      {"the file is marked read-only",
       [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read); },
       [](host::FileRecordFile&, game::GameState& s, platform::Platform& p) {
         scores::SortAndSaveScores(s, p);
       }},
      {"the save is cut off between writing and replacing", [](const fs::path&) {},
       [](host::FileRecordFile& file, game::GameState& s, platform::Platform& p) {
         file.faultBeforeReplace = [] { return false; };
         scores::SortAndSaveScores(s, p);
       }},
  };
  const Bytes old = Pattern(120);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, ec);
    WriteAll(path, old);
    host::FileRecordFile file(path.string());
    platform::Platform p{m.gfx, m.keyboard, m.clock, m.speaker, file, m.console, m.events};
    EXPECT_TRUE(scores::LoadScores(s, p));
    c.prepare(path);
    s.ScoreTable.Scores[9] = 1;  // a new best round, to be sorted and saved
    c.save(file, s, p);
    EXPECT_EQ(s.ScoreTable.Scores[0], 1) << "the sorted table stays in memory";
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_TRUE(Leftovers().empty());
  }
}

// At the moment the new file is complete and not yet in place, as a crash
// would find the disk: the old file is whole and the new one lies beside it.
TEST_F(ScoreFileOnDisk, UntilTheReplaceTheOldFileIsWhole) {
  const Bytes old = Pattern(120);
  WriteAll(path, old);
  host::FileRecordFile file(path.string());
  platform::Platform p{m.gfx, m.keyboard, m.clock, m.speaker, file, m.console, m.events};
  EXPECT_TRUE(scores::LoadScores(s, p));
  s.ScoreTable.Scores[9] = 1;
  bool reached = false;
  Bytes onDisk, beside;
  file.faultBeforeReplace = [&] {
    reached = true;
    onDisk = ReadAll(path);
    auto left = Leftovers();
    if (left.size() == 1) beside = ReadAll(dir / left[0]);
    return true;
  };
  scores::SortAndSaveScores(s, p);
  ASSERT_TRUE(reached);
  EXPECT_EQ(onDisk, old);
  EXPECT_EQ(beside, BytesOf(s.ScoreTable));
  EXPECT_EQ(ReadAll(path), BytesOf(s.ScoreTable));
  EXPECT_TRUE(Leftovers().empty());
}

// The defaults cannot be stored at the first start: no message, the game
// goes on with them, and no damaged or stray file is left.
TEST_F(ScoreFileOnDisk, FailedFirstWriteLeavesNoFile) {
  host::FileRecordFile file(path.string());
  platform::Platform p{m.gfx, m.keyboard, m.clock, m.speaker, file, m.console, m.events};
  {
    FileSizeLimit limit(60);
    EXPECT_TRUE(scores::LoadScores(s, p));
  }
  EXPECT_EQ(BytesOf(s.ScoreTable), BytesOf(DefaultTable()));
  EXPECT_TRUE(m.console.text.empty());
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(Leftovers().empty());
}

// The record file's own promise: only a whole record replaces the file.
TEST_F(ScoreFileOnDisk, OnlyACompleteRecordReplacesTheFile) {
  const Bytes old = Pattern(120);
  WriteAll(path, old);
  host::FileRecordFile file(path.string());
  const Bytes part(100, 9);
  ASSERT_TRUE(file.Create());
  file.WriteRecord(part);
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(ReadAll(path), old);
  ASSERT_TRUE(file.Create());
  EXPECT_FALSE(file.Close());  // nothing written
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_TRUE(Leftovers().empty());
}

// A create that fails says why, so that the player can be told.
TEST_F(ScoreFileOnDisk, AFailedCreateKeepsItsReason) {
  struct Case {
    const char* name;
    fs::path where;
    int error;
  };
  fs::create_directory(dir / "GOLF.DIR");
  WriteAll(dir / "LOCKED.QO", Pattern(120));
  fs::permissions(dir / "LOCKED.QO", fs::perms::owner_read);
  const Case cases[] = {
      {"a directory in its place", dir / "GOLF.DIR", EISDIR},
      {"no such folder", dir / "missing" / "GOLF.QO", ENOENT},
      {"marked read-only", dir / "LOCKED.QO", EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::FileRecordFile file(c.where.string());
    EXPECT_EQ(file.CreateError(), 0);
    EXPECT_FALSE(file.Create());
    EXPECT_EQ(file.CreateError(), c.error) << std::strerror(file.CreateError());
  }
  fs::permissions(dir / "LOCKED.QO", fs::perms::owner_all);
}

}  // namespace
