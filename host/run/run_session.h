// What is the same about a run in any host: reading the key script, the
// rules for pressing its keys, the outputs the command line asks for, and
// how the run's ending becomes the log's last line and the exit status. A
// host adds only its own devices and its loop around the GameRun.
#pragma once

#include <fstream>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game.h"
#include "host/course_files/course_file.h"
#include "host/script/key_script.h"
#include "host/script/script_feed.h"
#include "host/log/event_log.h"
#include "host/run/exit_codes.h"
#include "platform/graphics.h"
#include "host/run/run_options.h"
#include "host/scores/players.h"
#include "platform/speaker.h"

namespace host {

// What a host plays: the game's main sequence, or a stand-in in tests. Its
// result is the program's exit code, as game::RunGame's is.
using GameMain = std::function<platform::Task<int>(game::GameState&, platform::Platform&)>;

// A host's own failure (a window or a device that cannot be had): the run
// ends with kFailure, the reason said as it is, the log's last line "error".
// A host throws it from its own work between the game's hand-overs, never
// through the game.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};


// Reads and parses the key script at `path` ("-": from `in`); one that
// names a course other than `course` is refused. On a fault says so on `err`
// and returns nothing (the run ends with kUsage). The players it names, if
// any, go to `players`.
std::optional<KeyScript> ReadKeyScript(const std::string& path, std::istream& in, std::ostream& err,
                                       const CheckedCourse& course = BuiltInChecked(),
                                       std::optional<ScriptPlayers>* players = nullptr);

// The text of the course file at `path`, for ParseCourse (which refuses it
// when it runs past kMaxCourseBytes); nothing, said on `err`, when it cannot
// be read.
std::optional<std::string> ReadCourseText(const std::string& path, std::ostream& err);
// The course `o` asks for (--course), read and checked, its problems said on
// `err` as "FILE:LINE: what"; the built-in course when it asks for none.
// Nothing when it cannot be played (the run ends with kUsage).
std::optional<CheckedCourse> ReadAskedCourse(const RunOptions& o, std::ostream& err);

// What a run plays, read before anything is made: the course, the key
// script and the players `o` asks for (the players a script names when `o`
// names none), and the options with the course's score file in place
// (`options.scoresPath`).
struct RunInputs {
  RunOptions options;
  CheckedCourse course;
  std::optional<KeyScript> script;
  Players players;  // none: the game for one, as it always was
  // The game on the course with its players (`game` handed both in its state).
  // (A run that asks for one hole alone plays that in place of `game`.)
  GameMain OnCourse(const GameMain& game) const;
};
// Nothing when the course or the script cannot be played (said on `err`;
// the run ends with kUsage).
std::optional<RunInputs> ReadRunInputs(const RunOptions& o, std::istream& in, std::ostream& err);

// The name a script goes by in messages.
std::string ScriptName(const std::string& path);

// How a run ended: its exit status and the log's last line.
struct Ending {
  int status = exit_code::kOk;
  std::string reason = "quit";
  std::optional<int> code;  // the game's own exit code, when not 0
  bool byGame = false;      // the game ended by itself (not stopped, not failed)
};
// The game ended by itself with its exit code.
Ending GameEnded(int code);
// The run was stopped from outside (a stop:: reason); what needs saying
// goes to `err` (`detail` for an output that failed).
Ending Stopped(const std::string& reason, const RunOptions& o, std::ostream& err, const std::string& detail = {});
// The game failed (an exception came out of it).
Ending Failed(const std::string& what, std::ostream& err);
// The game ended by itself with `itemsLeft` items of the key script not
// used: most likely the script and the game went different ways; says where.
void NoteScriptLeft(std::size_t itemsLeft, int nextLine, const RunOptions& o, std::ostream& err);

// A key script's snap: items as PNG files of `gfx`; a failure is told in
// `error` (for Stopped's `detail`).
ScriptFeed::Snapper SnapToPng(const platform::Graphics& gfx, std::string& error);

// What a host that plays a run with files around it (headless, the window)
// brings to PlayRun: its devices and its loop. The rest is the same for all.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // The machine the game runs on, given the run's key script (if one was
  // asked for), where its events go and the game's variables (which a
  // pointer reads). Called once, the outputs open.
  virtual platform::Platform Start(std::optional<KeyScript> script, platform::EventSink& events, const game::GameState& state) = 0;
  // Plays `run` until the game ends (returns nullptr) or the host stops it
  // (returns the stop:: reason). May throw HostError.
  virtual const char* Drive(platform::GameRun& run) = 0;
  // The key script's items the game did not use, and the line of the first.
  virtual std::size_t ScriptItemsLeft() const = 0;
  virtual int ScriptNextLine() const = 0;
  // Why a snap could not be written, once one could not.
  virtual const std::string& SnapError() const = 0;
  // The run is over, whatever ended it: the speaker falls silent, a
  // recording is finished.
  virtual void Stop() {}
  // What the outputs are made of at the end.
  virtual const platform::Graphics& Gfx() const = 0;
  virtual const std::vector<platform::ToneChange>& Timeline() const = 0;
  virtual platform::GameDuration Now() const = 0;
};

// A run from start to end, once its inputs are read (ReadRunInputs; a
// fault there ends the run with kUsage before anything is made): the outputs
// opened, the game played on `host` (`game` stands in for the game in
// tests), the ending told and the outputs written. Returns the exit status;
// `*ending` says how the run ended, for a host that shows more once it is
// over.
int PlayRun(const RunOptions& o, RunHost& host, const GameMain& game, std::optional<KeyScript> script,
            std::ostream& err, Ending* ending = nullptr);

// The outputs a run was asked for: the event log (opened first, so that a
// bad path stops the run before it starts, and written through at every
// event), and at the end the screenshot, the sound and the log's last line.
class RunOutputs {
 public:
  // False, with a message on `err`, when the log cannot be written.
  bool Open(const RunOptions& o, std::ostream& err);
  // Where the game's events go (the log, or nowhere).
  platform::EventSink& Events() { return log_ ? static_cast<platform::EventSink&>(*log_) : none_; }
  // Writes what the run leaves behind; a failed output turns a status of 0
  // into kFailure. Returns the final exit status.
  int Finish(const Ending& end, const platform::Graphics& gfx, const std::vector<platform::ToneChange>& timeline, platform::GameDuration endTime,
             std::ostream& err);

 private:
  class LiveLog : public platform::EventSink {
   public:
    explicit LiveLog(std::ostream& out) : out_(out), log_(out) {}
    void Players(const std::vector<std::string>& names) override;
    void Stroke(const platform::StrokeEvent& e) override;
    void Round(const platform::RoundEvent& e) override;
    void End(std::string_view reason, std::optional<int> code);

   private:
    std::ostream& out_;
    JsonEventLog log_;
  };

  const RunOptions* options_ = nullptr;
  std::ofstream logFile_;
  std::optional<LiveLog> log_;
  platform::EventSink none_;
};

}  // namespace host
