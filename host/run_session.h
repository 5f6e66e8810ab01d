// What is the same about a run in any host: reading the key script, the
// rules for pressing its keys, the outputs the command line asks for, and
// how the run's ending becomes the log's last line and the exit status. A
// host adds only its own devices and its loop around the GameRun.
#pragma once

#include <fstream>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "host/key_script.h"
#include "platform/event_log.h"
#include "platform/exit_codes.h"
#include "platform/graphics.h"
#include "platform/run_options.h"
#include "platform/speaker.h"

namespace platform::host {

// What a host plays: the game's main sequence, or a stand-in in tests. Its
// result is the program's exit code, as game::RunGame's is.
using GameMain = std::function<Task<int>(game::GameState&, Platform&)>;

// Why a run was stopped from outside the game.
namespace stop {
inline constexpr const char* kKeysExhausted = "keys-exhausted";
inline constexpr const char* kMaxGameTime = "max-game-time";
inline constexpr const char* kStalled = "stalled";
inline constexpr const char* kOutputFailed = "error";
inline constexpr const char* kWindowClosed = "window-closed";
inline constexpr const char* kSignal = "signal";
}  // namespace stop

// A key script is a text of keys; anything far longer than a game could use
// (a device that never ends, the wrong file) is refused before it fills the
// memory.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

// Reads and parses the key script at `path` ("-": from `in`). On a fault
// says so on `err` and returns nothing (the run ends with kUsage).
std::optional<KeyScript> ReadKeyScript(const std::string& path, std::istream& in, std::ostream& err);
// The name a script goes by in messages.
std::string ScriptName(const std::string& path);

// The keys of a script, pressed by one set of rules in every host. An
// untimed key is pressed only when the game waits with nothing to read, so
// the game's own discarding of type-ahead never swallows it; a timed key
// (+MS) once game time reaches MS after the game read the previous key.
// snap: items are taken just before the key that follows them is pressed,
// or when the game next waits.
class ScriptFeed {
 public:
  // Writes a snapshot; false when it could not.
  using Snapper = std::function<bool(const std::string& path)>;

  explicit ScriptFeed(KeyScript script) : script_(std::move(script)) {}

  // The next key, past any snaps; nullptr when none is left.
  const ScriptKey* NextKey() const;
  // When a timed key falls due, the previous key having been read at `lastRead`.
  static GameDuration DueTime(const ScriptKey& k, GameDuration lastRead) {
    return lastRead + std::chrono::milliseconds(*k.afterMs);
  }
  // Is the next key to be pressed now? `waiting`: the game waits for a key
  // with nothing to read.
  bool KeyDue(GameDuration now, GameDuration lastRead, bool waiting) const;
  // Takes the snaps before the next key; false when one failed (that snap
  // is not taken again).
  bool TakeSnaps(const Snapper& snap);
  // Takes the next key, after its snaps; nullptr when a snap failed or no
  // key is left.
  const ScriptKey* TakeKey(const Snapper& snap);

  // Items not yet used, and the script line of the first of them (0: none).
  std::size_t ItemsLeft() const { return script_.size() - next_; }
  int NextLine() const;

 private:
  KeyScript script_;
  std::size_t next_ = 0;
};

// How a run ended: its exit status and the log's last line.
struct Ending {
  int status = exit_code::kOk;
  std::string reason = "quit";
  std::optional<int> code;  // the game's own exit code, when not 0
};
// The game ended by itself with its exit code.
Ending GameEnded(int code);
// The run was stopped from outside (a stop:: reason); what needs saying
// goes to `err` (`detail` for an output that failed).
Ending Stopped(const std::string& reason, const RunOptions& o, std::ostream& err, const std::string& detail = {});
// The game failed (an exception came out of it).
Ending Failed(const std::string& what, std::ostream& err);

// The outputs a run was asked for: the event log (opened first, so that a
// bad path stops the run before it starts, and written through at every
// event), and at the end the screenshot, the sound and the log's last line.
class RunOutputs {
 public:
  // False, with a message on `err`, when the log cannot be written.
  bool Open(const RunOptions& o, std::ostream& err);
  // Where the game's events go (the log, or nowhere).
  EventSink& Events() { return log_ ? static_cast<EventSink&>(*log_) : none_; }
  // Writes what the run leaves behind; a failed output turns a status of 0
  // into kFailure. Returns the final exit status.
  int Finish(const Ending& end, const Graphics& gfx, const std::vector<ToneChange>& timeline, GameDuration endTime,
             std::ostream& err);

 private:
  class LiveLog : public EventSink {
   public:
    explicit LiveLog(std::ostream& out) : out_(out), log_(out) {}
    void Stroke(const StrokeEvent& e) override;
    void Round(int total, bool qualified) override;
    void End(std::string_view reason, std::optional<int> code);

   private:
    std::ostream& out_;
    JsonEventLog log_;
  };

  const RunOptions* options_ = nullptr;
  std::ofstream logFile_;
  std::optional<LiveLog> log_;
  EventSink none_;
};

}  // namespace platform::host
