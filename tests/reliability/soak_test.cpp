// Soak runs: many rounds and many games in one process must not make the
// program grow, and a key script must give the same game every time, in
// this process or in a fresh one.
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "backends/headless/runner.h"
#include "tests/reliability/child_process.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MINIBANA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MINIBANA_ASAN 1
#endif
#ifdef MINIBANA_ASAN
// The sanitizer's allocator counts what is in use (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace fs = std::filesystem;

#ifndef MINIBANA_ASAN
// Every C++ allocation of this process, counted: the game's own memory is
// all in C++ containers. (The C library's allocator keeps freed blocks in
// caches that its own statistics count as in use, so they cannot tell a
// growing game from a warm cache.)
std::atomic<std::size_t> liveBytes{0};
#endif

// Bytes the program holds on its heap now.
std::size_t HeapInUse() {
#ifdef MINIBANA_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return liveBytes.load();
#endif
}

// Resident memory in bytes (meaningless under the sanitizer's allocator).
std::size_t Resident() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// A small fixed generator, so that a seed means the same script everywhere.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u + 1) {}
  unsigned Roll(unsigned sides) {
    state_ ^= state_ << 13, state_ ^= state_ >> 7, state_ ^= state_ << 17;
    return static_cast<unsigned>(state_ % sides);
  }

 private:
  std::uint64_t state_;
};

// Strokes aimed anywhere with gauges stopped anywhere, now and then an
// abandoned round and a name; Esc only where it abandons a round, so the
// game usually goes on until the script is used up.
std::string RandomScript(std::uint64_t seed, int strokes) {
  static const char* const kMoves[] = {"Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn"};
  Dice dice(seed);
  std::ostringstream s;
  for (int i = 0; i < strokes; ++i) {
    for (unsigned m = dice.Roll(14); m > 0; --m) s << kMoves[dice.Roll(8)] << ' ';
    if (dice.Roll(12) == 0) {
      s << "Esc \"Soak " << seed % 100 << "\" Enter Space\n";
      continue;
    }
    s << "Enter +" << dice.Roll(800) << " Space +" << dice.Roll(1100) << " Space\n";
  }
  return s.str();
}

std::string ReadText(const fs::path& p) { return reliability::ReadFileText(p); }

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "minibana-soak-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A score file that every abandoned round (100 strokes) beats.
  void WeakScores(const fs::path& p) {
    std::string r;
    for (int k = 0; k < 10; ++k) r += std::string{char(2), 'Q', 'o'} + std::string(8, '\0');
    std::ofstream(p, std::ios::binary) << r + std::string(10, char(200));
  }

  // One headless game in this process, the script from memory, every
  // output written into `name`.*.
  int PlayHere(const std::string& script, const std::string& name,
               const headless::GameMain& game = game::RunGame) {
    host::RunOptions o;
    o.host = host::Host::kHeadless;
    o.keysPath = "-";
    o.scoresPath = (dir_ / (name + ".GOLF.QO")).string();
    o.logPath = (dir_ / (name + ".jsonl")).string();
    o.screenshotPath = (dir_ / (name + ".png")).string();
    std::istringstream in(script);
    std::ostringstream err;
    const int status = headless::Run(o, err, in, game);
    EXPECT_EQ(err.str().find("minibana: stopped"), std::string::npos) << err.str();
    return status;
  }

  fs::path dir_;
};

// Every Round event takes a reading of the heap, and passes the event on.
class HeapReadings : public platform::EventSink {
 public:
  HeapReadings(platform::EventSink& next, std::vector<std::size_t>& heap, std::vector<std::size_t>& resident)
      : next_(next), heap_(heap), resident_(resident) {}
  void Stroke(const platform::StrokeEvent& e) override { next_.Stroke(e); }
  void Round(const platform::RoundEvent& e) override {
    heap_.push_back(HeapInUse());
    resident_.push_back(Resident());
    next_.Round(e);
  }

 private:
  platform::EventSink& next_;
  std::vector<std::size_t>& heap_;
  std::vector<std::size_t>& resident_;
};

// Forty rounds in one game, every hole into the cup, the first ten with a
// name on the board: from the fifth round on the heap stays where it was.
TEST_F(Soak, ManyRoundsInOneGameKeepTheHeapLevel) {
  const std::string round = ReadText(fs::path(MINIBANA_SOURCE_DIR) / "tests/scripts/full_round.keys");
  ASSERT_FALSE(round.empty());
  constexpr int kRounds = 40;
  std::string script;
  for (int r = 0; r < kRounds; ++r) {
    // The defaults are 40 strokes; a round of 11 gets in until the table
    // holds ten of them.
    script += round + (r < 10 ? "\"Soak\" Enter Space\n" : "Space\n");
  }
  std::vector<std::size_t> heap, resident;
  heap.reserve(kRounds), resident.reserve(kRounds);  // the readings must not grow the heap themselves
  const int status = PlayHere(script, "rounds", [&](game::GameState& s, platform::Platform& p) -> platform::Task<int> {
    HeapReadings sink(p.events, heap, resident);
    platform::Platform watched{p.gfx, p.keyboard, p.clock, p.speaker, p.scoreFile, p.console, sink};
    co_return co_await game::RunGame(s, watched);
  });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(heap.size(), static_cast<std::size_t>(kRounds));
  // The script kept step with the game: every hole into the cup, ten names.
  const std::string log = ReadText(dir_ / "rounds.jsonl");
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\"holed\":true"), 9u * kRounds);
  EXPECT_EQ(count("\"qualified\":true"), 10u);
  const std::size_t settled = heap[4];
  for (int r = 5; r < kRounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r + 1));
    EXPECT_LE(heap[r], settled + 16 * 1024) << "the heap grew from " << settled << " to " << heap[r] << " bytes";
  }
#ifndef MINIBANA_ASAN
  EXPECT_LE(resident.back(), resident[4] + 4 * 1024 * 1024)
      << "resident memory grew from " << resident[4] << " to " << resident.back() << " bytes";
#endif
}

// Many whole games one after another, with every output: after the first
// few, each game gives back all it took.
TEST_F(Soak, ManyGamesInOneProcessGiveBackTheirMemory) {
  constexpr int kWarmUp = 5, kGames = 40;
  std::size_t settled = 0;
  for (int g = 0; g < kGames; ++g) {
    WeakScores(dir_ / "game.GOLF.QO");
    PlayHere(RandomScript(static_cast<std::uint64_t>(g), 12), "game");
    if (g == kWarmUp - 1) settled = HeapInUse();
  }
  EXPECT_LE(HeapInUse(), settled + 16 * 1024) << "the heap grew from " << settled << " to " << HeapInUse() << " bytes";
}

// The same script gives the same log and the same final picture, in this
// process and in fresh ones.
TEST_F(Soak, TheSameScriptGivesTheSameGameEverywhere) {
  for (std::uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string script = RandomScript(seed, 30);
    std::ofstream(dir_ / "random.keys", std::ios::binary) << script;
    std::vector<std::string> logs, pictures;
    for (int run = 0; run < 2; ++run) {
      const std::string name = "child" + std::to_string(run);
      WeakScores(dir_ / (name + ".GOLF.QO"));
      reliability::ChildOptions o;
      o.dir = dir_;
      const auto outcome = reliability::RunChild(MINIBANA_EXE,
                                                 {"--headless", "--keys", "random.keys", "--scores",
                                                  name + ".GOLF.QO", "--log", name + ".jsonl", "--screenshot",
                                                  name + ".png"},
                                                 o);
      EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
      logs.push_back(ReadText(dir_ / (name + ".jsonl")));
      pictures.push_back(ReadText(dir_ / (name + ".png")));
    }
    WeakScores(dir_ / "here.GOLF.QO");
    EXPECT_EQ(PlayHere(script, "here"), 0);
    logs.push_back(ReadText(dir_ / "here.jsonl"));
    pictures.push_back(ReadText(dir_ / "here.png"));

    ASSERT_GT(logs[0].size(), 0u);
    EXPECT_NE(logs[0].find("\"event\":\"stroke\""), std::string::npos);
    for (std::size_t k = 1; k < logs.size(); ++k) {
      EXPECT_EQ(logs[k], logs[0]) << "run " << k;
      EXPECT_TRUE(pictures[k] == pictures[0]) << "the final screen of run " << k << " differs";
    }
  }
}

}  // namespace

#ifndef MINIBANA_ASAN
void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  liveBytes += malloc_usable_size(p);
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
  if (!p) return;
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
#endif
