// The headless runner: wires game time, the scripted keyboard, the outputs
// and the score file to the game, and turns how the run ended into a status.
#include "backends/headless/runner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/event_log.h"
#include "platform/file_record.h"
#include "backends/headless/game_clock.h"
#include "backends/headless/script_keyboard.h"
#include "backends/headless/timeline_speaker.h"
#include "platform/png.h"
#include "platform/stdio_console.h"
#include "platform/wav.h"

namespace platform::headless {
namespace {

// A key script is a text of keys; anything far longer than a game could
// use (a device that never ends, the wrong file) is refused before it
// fills the memory.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

std::optional<std::string> ReadAll(std::istream& in) {
  std::string text;
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
      errno = EFBIG;
      return std::nullopt;
    }
  }
  if (in.bad()) return std::nullopt;
  return text;
}

GameDuration GameTimeLimit(double seconds) {
  // Anything beyond a few centuries of game time is as good as no limit.
  constexpr double kLongest = 1e10;
  if (!(seconds > 0)) seconds = 0;
  return std::chrono::duration_cast<GameDuration>(std::chrono::duration<double>(std::min(seconds, kLongest)));
}

// How the game run ended, for the exit status and the log's end line.
struct Ending {
  int status = 0;
  std::string reason;
  std::optional<int> code;
};

}  // namespace

int Run(const RunOptions& o, std::ostream& err, std::istream& in, const GameMain& game) {
  // The key script, whole, before anything runs.
  std::optional<std::string> text;
  std::string scriptName = o.keysPath;
  if (o.keysPath == "-") {
    scriptName = "standard input";
    text = ReadAll(in);
  } else {
    std::error_code ec;
    if (std::filesystem::is_directory(o.keysPath, ec)) {
      errno = EISDIR;
    } else if (std::ifstream file(o.keysPath, std::ios::binary); file) {
      text = ReadAll(file);
    }
  }
  if (!text) {
    err << "minibana: cannot read the key script " << scriptName << ": " << std::strerror(errno) << "\n";
    return kExitUsage;
  }
  KeyScript script;
  try {
    script = ParseKeyScript(*text);
  } catch (const KeyScriptError& e) {
    err << "minibana: " << scriptName << ":" << e.line() << ": " << e.what() << "\n";
    return kExitUsage;
  }

  // The log is opened first, so that a bad path stops the run before it starts.
  std::ofstream logFile;
  std::optional<JsonEventLog> log;
  EventSink noEvents;
  if (!o.logPath.empty()) {
    logFile.open(o.logPath, std::ios::binary | std::ios::trunc);
    if (!logFile) {
      err << "minibana: cannot write the log " << o.logPath << ": " << std::strerror(errno) << "\n";
      return kExitFailure;
    }
    log.emplace(logFile);
  }

  Graphics gfx;
  GameClock clock(GameTimeLimit(o.maxGameTimeSeconds));
  TimelineSpeaker speaker(clock, !o.audioPath.empty());
  FileRecordFile scoreFile(o.scoresPath);
  StdioConsole console;
  std::string snapError;
  ScriptKeyboard keyboard(std::move(script), clock, [&gfx, &snapError](const std::string& path) {
    std::string why;
    if (WritePng(path, gfx, &why)) return true;
    snapError = "cannot write the snapshot " + path + ": " + why;
    return false;
  });
  Platform p{gfx, keyboard, clock, speaker, scoreFile, console, log ? static_cast<EventSink&>(*log) : noEvents};
  game::GameState state;

  Ending end;
  try {
    GameRun run(game(state, p));
    const char* stopped = PlayOut(run, clock, keyboard);
    if (!stopped) {
      const int code = run.Result();
      end = code == 0 ? Ending{0, "quit", {}} : Ending{code, "exit", code};
      // Most likely the script and the game went different ways; say where.
      if (keyboard.ItemsLeft() > 0)
        err << "minibana: note: the game ended before the key script did (" << scriptName << ":"
            << keyboard.NextLine() << " and on were not used)\n";
    } else {
      end.reason = stopped;
    }
  } catch (const std::exception& e) {
    end = {kExitFailure, "error", {}};
    err << "minibana: the game failed: " << e.what() << "\n";
  }
  {
    const std::string reason = end.reason;
    if (reason == kSnapFailed && !snapError.empty()) {
      end.status = kExitFailure;
      err << "minibana: " << snapError << "\n";
    } else if (reason == kMaxGameTime) {
      end.status = kExitStopped;
      err << "minibana: stopped after " << o.maxGameTimeSeconds
          << " s of game time (--max-game-time); the game had not ended by then\n";
    } else if (reason == kStalled) {
      end.status = kExitStopped;
      err << "minibana: stopped: the game kept testing for a key without waiting and without game time passing\n";
    }
  }

  // The picture and the sound as the run left them, whatever ended it.
  int status = end.status;
  std::string why;
  if (!o.screenshotPath.empty() && !WritePng(o.screenshotPath, gfx, &why)) {
    err << "minibana: cannot write the screenshot " << o.screenshotPath << ": " << why << "\n";
    if (status == 0) status = kExitFailure;
  }
  if (!o.audioPath.empty() && !WriteWav(o.audioPath, speaker.Timeline(), clock.Now(), kWavSampleRate, &why)) {
    err << "minibana: cannot write the sound " << o.audioPath << ": " << why << "\n";
    if (status == 0) status = kExitFailure;
  }
  if (log) {
    log->End(end.reason, end.code);
    if (!logFile.flush()) {
      err << "minibana: cannot write the log " << o.logPath << "\n";
      if (status == 0) status = kExitFailure;
    }
  }
  return status;
}

}  // namespace platform::headless
