// The whole game, headless, driven by any key sequence. With a finite script
// a sound run ends by running out of keys (or by Esc on the board); a roll
// that never stops or a loop that never waits for a key shows up as game
// time or clock steps far beyond what the keys can account for. A score
// file written during the run must be one sorted 120-byte record.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/game.h"
#include "host/time/game_clock.h"
#include "host/script/script_keyboard.h"
#include "platform/quiet_machine.h"
#include "tests/support/fake_platform.h"

namespace {

using namespace host;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "game: %s\n", what.c_str());
  std::abort();
}

// Game time with a second limit: the number of times it is moved on. Past
// it the clock hands the game over as if past its time limit.
class BudgetClock : public GameClock {
 public:
  BudgetClock(platform::GameDuration limit, long steps) : GameClock(limit), stepsLeft_(steps) {}
  bool Spent() const { return stepsLeft_ < 0; }

  bool Advance(platform::GameDuration step) override {
    if (--stepsLeft_ < 0) return false;
    return GameClock::Advance(step);
  }

 private:
  long stepsLeft_;
};

// Byte 0 picks the score file at the start (its value mod 5) and the
// players (its value div 5, mod 4: the game for one, one named player, two,
// four); the rest are key codes, except that 0xFF and the byte after it time
// the next key (after it * 10 ms).
struct Input {
  testing_support::MemoryRecordFile file;
  std::vector<std::string> players;
  KeyScript script;
};

Input Decode(const std::uint8_t* data, std::size_t size) {
  Input in;
  std::size_t i = 1;
  switch (data[0] % 5) {
    case 0:  // no file
      break;
    case 1:  // a table every round beats
      in.file.exists = true;
      in.file.bytes.assign(120, 255);
      for (int k = 0; k < 10; ++k) in.file.bytes[11 * k] = 0;
      break;
    case 2: {  // any bytes, short or long
      in.file.exists = true;
      std::size_t n = i < size ? std::min<std::size_t>(data[i], size - i - 1) : 0;
      in.file.bytes.assign(data + i + 1, data + i + 1 + n);
      i += 1 + n;
      break;
    }
    case 3:  // there, but neither opened nor made
      in.file.exists = true;
      in.file.canOpen = in.file.canCreate = false;
      break;
    case 4:  // made, but every write fails
      in.file.canWrite = false;
      break;
  }
  static const std::vector<std::string> kPlayers[] = {{}, {"Ann"}, {"Ann", "Bo"}, {"Ann", "Bo", "Cy", "Di"}};
  in.players = kPlayers[data[0] / 5 % 4];
  std::optional<int> delay;
  for (; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size) {
      delay = data[++i] * 10;
      continue;
    }
    in.script.push_back(ScriptKey{{data[i]}, delay, 0});
    delay.reset();
  }
  return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  Input in = Decode(data, size);
  const long keys = static_cast<long>(in.script.size());
  const bool fileThere = in.file.exists;
  const std::vector<std::uint8_t> fileBefore = in.file.bytes;

  // One stroke (gauges running out, the longest roll, the jingle) takes a
  // few seconds of game time and some ten thousand clock steps; the start
  // and the closing screen a little more, and each turn's wipe in a game
  // for several. Far more than that is a runaway.
  BudgetClock clock(std::chrono::seconds(60 + 20 * keys), 100'000 + 40'000 * keys);
  platform::Graphics gfx;
  platform::SilentSpeaker speaker(clock);
  testing_support::CapturingConsole console;
  platform::EventSink events;
  ScriptKeyboard keyboard(std::move(in.script), clock, nullptr);
  platform::Platform p{gfx, keyboard, clock, speaker, in.file, console, events};
  game::GameState state;
  state.Players = in.players;

  {
    platform::GameRun run(game::RunGame(state, p));
    const char* stopped = PlayOut(run, clock, keyboard);
    if (clock.Spent()) {
      Fail("the clock moved on too often for " + std::to_string(keys) + " keys");
    } else if (!stopped) {
      // Only the score file that can be neither opened nor made ends the
      // game with another code than 0, and it says so first.
      const int code = run.Result();
      if (code != 0 && console.text.empty()) Fail("ended with " + std::to_string(code) + " and no message");
    } else if (std::string(stopped) != stop::kKeysExhausted) {
      Fail(std::string("stopped (") + stopped + ") with " + std::to_string(keyboard.ItemsLeft()) + " of " +
           std::to_string(keys) + " keys left");
    }
  }

  if (in.file.exists && (!fileThere || in.file.bytes != fileBefore)) {
    if (in.file.creates == 0) Fail("the score file changed without a create");
    const auto& b = in.file.bytes;
    if (b.size() != 120) Fail("a score file of " + std::to_string(b.size()) + " bytes");
    for (int k = 1; k < 10; ++k)
      if (b[110 + k] < b[110 + k - 1]) Fail("an unsorted score file");
  }
  return 0;
}
