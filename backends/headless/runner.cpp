// The headless runner: game time, the scripted keyboard and the score file,
// wired to the game; the run session does the rest.
#include "backends/headless/runner.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <stdexcept>

#include "backends/headless/timeline_speaker.h"
#include "host/game_clock.h"
#include "host/script_keyboard.h"
#include "host/file_record.h"
#include "host/stdio_console.h"

namespace platform::headless {
namespace {

using host::GameClock;
using host::ScriptKeyboard;

GameDuration GameTimeLimit(double seconds) {
  // Anything beyond a few centuries of game time is as good as no limit.
  constexpr double kLongest = 1e10;
  if (!(seconds > 0)) seconds = 0;
  return std::chrono::duration_cast<GameDuration>(std::chrono::duration<double>(std::min(seconds, kLongest)));
}

}  // namespace

int Run(const RunOptions& o, std::ostream& err, std::istream& in, const GameMain& game) {
  // The key script, whole, before anything runs.
  std::optional<host::KeyScript> script = host::ReadKeyScript(o.keysPath, in, err);
  if (!script) return host::exit_code::kUsage;
  host::RunOutputs outputs;
  if (!outputs.Open(o, err)) return host::exit_code::kFailure;

  Graphics gfx;
  GameClock clock(GameTimeLimit(o.maxGameTimeSeconds));
  TimelineSpeaker speaker(clock, !o.audioPath.empty());
  host::FileRecordFile scoreFile(o.scoresPath);
  host::StdioConsole console;
  std::string snapError;
  ScriptKeyboard keyboard(std::move(*script), clock, host::SnapToPng(gfx, snapError));
  Platform p{gfx, keyboard, clock, speaker, scoreFile, console, outputs.Events()};
  game::GameState state;

  host::Ending end;
  try {
    GameRun run(game(state, p));
    if (const char* stopped = PlayOut(run, clock, keyboard)) {
      end = host::Stopped(stopped, o, err, snapError);
    } else {
      end = host::GameEnded(run.Result());
      host::NoteScriptLeft(keyboard.ItemsLeft(), keyboard.NextLine(), o, err);
    }
  } catch (const std::exception& e) {
    end = host::Failed(e.what(), err);
  }
  // The picture and the sound as the run left them, whatever ended it.
  return outputs.Finish(end, gfx, speaker.Timeline(), clock.Now(), err);
}

}  // namespace platform::headless
