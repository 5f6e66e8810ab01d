// The run session shared by every host.
#include "host/run/run_session.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>
#include <variant>

#include "host/course_files/course_source.h"
#include "host/files/png.h"
#include "host/files/wav.h"

namespace host {
namespace {

// Reads `in` whole; past `limit` bytes, with `cut` the first limit + 1 bytes
// (for a reader that says itself what is wrong with that), else nothing
// with errno EFBIG.
std::optional<std::string> ReadAll(std::istream& in, std::size_t limit, bool cut = false) {
  // Reads in 64 KiB blocks and checks the size after each, so an endless input is given up at most
  // one block past the limit. Exactly `limit` bytes still pass.
  std::string text;
  char block[1 << 16];
  // The last, short read fails the stream but still leaves its bytes, so gcount() has to be tested
  // too or the tail of the input would be lost.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) {
      if (cut) {
        // One byte over the limit is kept on purpose: with a limit of 100 the caller gets 101
        // bytes, and can tell too long from just full.
        text.resize(limit + 1);
        return text;
      }
      errno = EFBIG;
      return std::nullopt;
    }
  }
  // Reaching the end is normal here; only a broken stream counts as a failure.
  if (in.bad()) return std::nullopt;
  return text;
}

// The file at `path` ("-": `in`) read whole, as ReadAll does.
std::optional<std::string> ReadText(const std::string& path, std::istream& in, std::size_t limit, bool cut) {
  if (path == "-") return ReadAll(in, limit, cut);
  std::error_code ec;
  // On some systems a directory opens like a file and fails only at the read, so it is caught
  // first and errno set for the caller's message. The error code overload keeps a bad path from
  // throwing; such a path then fails at the open below.
  if (std::filesystem::is_directory(path, ec)) {
    errno = EISDIR;
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return ReadAll(file, limit, cut);
}

}  // namespace

std::string ScriptName(const std::string& path) { return path == "-" ? "standard input" : path; }

// Needs the course already read, since the script is checked against its hash and name. `players`
// may be null; otherwise it is filled even when the script itself is refused.
std::optional<KeyScript> ReadKeyScript(const std::string& path, std::istream& in, std::ostream& err,
                                       const CheckedCourse& course, std::optional<ScriptPlayers>* players) {
  const std::optional<std::string> text = ReadText(path, in, kMaxScriptBytes, false);
  if (!text) {
    err << "minibana: cannot read the key script " << ScriptName(path) << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  std::optional<ScriptFault> fault;
  std::optional<KeyScript> script = ScriptForCourse(*text, course.hash, course.course->Name(), fault);
  if (players) *players = ScriptPlayersOf(*text);
  if (!script) {
    // Relies on ScriptForCourse setting `fault` whenever it returns no script.
    err << "minibana: " << ScriptName(path) << ":" << fault->line << ": " << fault->what;
    if (fault->otherCourse) err << "; play it with --course and that course's file";
    err << "\n";
  }
  return script;
}

std::optional<std::string> ReadCourseText(const std::string& path, std::ostream& err) {
  // An empty stream stands in for standard input, so a course path of "-" reads as empty text and
  // leaves the real input to the key script.
  std::istringstream none;
  // Cut rather than refused: an oversized course arrives one byte too long, for the course reader
  // to report among its other problems.
  std::optional<std::string> text = ReadText(path, none, kMaxCourseBytes, true);
  if (!text) err << "minibana: cannot read the course " << path << ": " << std::strerror(errno) << "\n";
  return text;
}

std::optional<CheckedCourse> ReadAskedCourse(const RunOptions& o, std::ostream& err) {
  if (o.coursePath.empty() && o.hole == 0) return BuiltInChecked();
  // A single hole of the built-in course is turned into file text and read back, so ReadHole
  // serves both sources.
  const std::optional<std::string> text =
      o.coursePath.empty() ? CourseFileText(course::BuiltInCourse()) : ReadCourseText(o.coursePath, err);
  if (!text) return std::nullopt;
  CourseProblems problems;
  std::optional<CheckedCourse> course = o.hole > 0 ? ReadHole(*text, o.hole, problems) : ReadCourse(*text, problems);
  // Printed whether or not the course was accepted.
  err << FormatCourseProblems(o.coursePath.empty() ? "original" : o.coursePath, problems);
  if (!course) err << "minibana: the course " << o.coursePath << " cannot be played\n";
  return course;
}

namespace {

// Gives the one-hole game the int result a GameMain must have. The references are held across
// suspensions, so state and platform must outlive the task.
platform::Task<int> PlayHoleAlone(game::GameState& s, platform::Platform& p, int hole) {
  co_await game::PlayOneHole(s, p, hole);
  co_return 0;
}

}  // namespace

GameMain RunInputs::OnCourse(const GameMain& game) const {
  // The closure copies all it needs and does not depend on the RunInputs afterwards. The game
  // state gets only a bare course pointer, so keep the returned function until the game is over.
  return [game, played = course.course, names = players.cp437, hole = options.hole](game::GameState& s,
                                                                                    platform::Platform& p) {
    s.Course = played.get();
    s.Players = names;
    return hole > 0 ? PlayHoleAlone(s, p, hole) : game(s, p);
  };
}

std::optional<RunInputs> ReadRunInputs(const RunOptions& o, std::istream& in, std::ostream& err) {
  std::optional<CheckedCourse> course = ReadAskedCourse(o, err);
  if (!course) return std::nullopt;
  RunInputs inputs{o, std::move(*course), std::nullopt, {}};
  // Only the copy in `inputs` changes, never `o`. The course's score file goes into the directory
  // of the default path; for a bare file name that is the current directory.
  if (!o.scoresNamed && inputs.course.scoreFile != kOriginalScoreFile)
    inputs.options.scoresPath = (std::filesystem::path(o.scoresPath).parent_path() / inputs.course.scoreFile).string();
  std::optional<ScriptPlayers> scriptPlayers;
  if (!o.keysPath.empty()) {
    inputs.script = ReadKeyScript(o.keysPath, in, err, inputs.course, &scriptPlayers);
    if (!inputs.script) return std::nullopt;
  }
  // The players asked for, else those the script was played by.
  if (!o.players.empty() || scriptPlayers) {
    // Dereferencing is sound: with no players asked for, the condition above holds only if the
    // script named some.
    const std::string& text = o.players.empty() ? scriptPlayers->names : o.players;
    auto read = ReadPlayers(text);
    if (auto* why = std::get_if<std::string>(&read)) {
      if (o.players.empty())
        err << "minibana: " << ScriptName(o.keysPath) << ":" << scriptPlayers->line << ": " << *why << "\n";
      else
        err << "minibana: --players: " << *why << "\n";
      return std::nullopt;
    }
    inputs.players = std::get<Players>(std::move(read));
  }
  return inputs;
}

Ending GameEnded(int code) {
  if (code == 0) {
    Ending end;
    end.byGame = true;
    return end;
  }
  // A nonzero code serves as both exit status and logged code: 1 gives status 1, reason "exit",
  // code 1.
  return {code, "exit", code, true};
}

Ending Stopped(const std::string& reason, const RunOptions& o, std::ostream& err, const std::string& detail) {
  // Starts as success, which stands for keys exhausted, a closed window or a signal. The code
  // stays empty because the game returned none.
  Ending end{exit_code::kOk, reason, {}};
  if (reason == stop::kMaxGameTime) {
    end.status = exit_code::kStopped;
    err << "minibana: stopped after " << o.maxGameTimeSeconds
        << " s of game time (--max-game-time); the game had not ended by then\n";
  } else if (reason == stop::kStalled) {
    end.status = exit_code::kStopped;
    err << "minibana: stopped: the game kept testing for a key without waiting and without game time passing\n";
  } else if (reason == stop::kOutputFailed) {
    end.status = exit_code::kFailure;
    err << "minibana: " << detail << "\n";
  } else if (reason != stop::kKeysExhausted && reason != stop::kWindowClosed && reason != stop::kSignal) {
    // A reason not known here counts as a failure, so a new harmless stop reason must be added to
    // the condition above.
    end.status = exit_code::kFailure;
    err << "minibana: stopped: " << reason << "\n";
  }
  return end;
}

Ending Failed(const std::string& what, std::ostream& err) {
  err << "minibana: the game failed: " << what << "\n";
  return {exit_code::kFailure, "error", {}};
}

ScriptFeed::Snapper SnapToPng(const platform::Graphics& gfx, std::string& error) {
  // Holds references to both arguments, so they must outlive the returned function. `error` is
  // written only on failure.
  return [&gfx, &error](const std::string& path) {
    std::string why;
    if (WritePng(path, gfx, &why)) return true;
    error = "cannot write the snapshot " + path + ": " + why;
    return false;
  };
}

void NoteScriptLeft(std::size_t itemsLeft, int nextLine, const RunOptions& o, std::ostream& err) {
  if (itemsLeft == 0) return;
  err << "minibana: note: the game ended before the key script did (" << ScriptName(o.keysPath) << ":" << nextLine
      << " and on were not used)\n";
}

int PlayRun(const RunOptions& o, RunHost& host, const GameMain& game, std::optional<KeyScript> script,
            std::ostream& err, Ending* ending) {
  RunOutputs outputs;
  // The log is opened before the host starts, so an unwritable path costs no played game. On this
  // return `ending` is left untouched.
  if (!outputs.Open(o, err)) return exit_code::kFailure;
  game::GameState state;
  platform::Platform p = host.Start(std::move(script), outputs.Events(), state);
  Ending end;
  try {
    // The run lives inside the try block and is destroyed before host.Stop(), while the state and
    // platform it refers to still exist.
    platform::GameRun run(game(state, p));
    // Null means the game finished by itself; only then is there a result to fetch and a leftover
    // script worth noting.
    if (const char* stopped = host.Drive(run)) {
      end = Stopped(stopped, o, err, host.SnapError());
    } else {
      end = GameEnded(run.Result());
      NoteScriptLeft(host.ScriptItemsLeft(), host.ScriptNextLine(), o, err);
    }
  } catch (const HostError& e) {
    err << "minibana: " << e.what() << "\n";
    end = {exit_code::kFailure, stop::kOutputFailed, {}};
  } catch (const std::exception& e) {
    end = Failed(e.what(), err);
  }
  host.Stop();
  // The picture and the sound as the run left them, whatever ended it.
  const int status = outputs.Finish(end, host.Gfx(), host.Timeline(), host.Now(), err);
  if (ending) *ending = end;
  return status;
}

void RunOutputs::LiveLog::Players(const std::vector<std::string>& names) {
  log_.Players(names);
  // Flushed after each event, so the log can be followed during play and a killed run keeps what
  // it had logged.
  out_.flush();
}
void RunOutputs::LiveLog::Stroke(const platform::StrokeEvent& e) {
  log_.Stroke(e);
  out_.flush();
}
void RunOutputs::LiveLog::Round(const platform::RoundEvent& e) {
  log_.Round(e);
  out_.flush();
}
void RunOutputs::LiveLog::End(std::string_view reason, std::optional<int> code) {
  log_.End(reason, code);
  out_.flush();
}

bool RunOutputs::Open(const RunOptions& o, std::ostream& err) {
  // Only the address is kept, so the options must live until Finish().
  options_ = &o;
  if (o.logPath.empty()) return true;
  logFile_.open(o.logPath, std::ios::binary | std::ios::trunc);
  if (!logFile_) {
    err << "minibana: cannot write the log " << o.logPath << ": " << std::strerror(errno) << "\n";
    return false;
  }
  log_.emplace(logFile_);
  return true;
}

int RunOutputs::Finish(const Ending& end, const platform::Graphics& gfx, const std::vector<platform::ToneChange>& timeline,
                       platform::GameDuration endTime, std::ostream& err) {
  int status = end.status;
  const auto failed = [&] {
    // An output failure replaces only success: a run stopped with status 3 still returns 3. The
    // remaining outputs are tried all the same.
    if (status == exit_code::kOk) status = exit_code::kFailure;
  };
  std::string why;
  if (!options_->screenshotPath.empty() && !WritePng(options_->screenshotPath, gfx, &why)) {
    err << "minibana: cannot write the screenshot " << options_->screenshotPath << ": " << why << "\n";
    failed();
  }
  if (!options_->audioPath.empty() && !WriteWav(options_->audioPath, timeline, endTime, kWavSampleRate, &why)) {
    err << "minibana: cannot write the sound " << options_->audioPath << ": " << why << "\n";
    failed();
  }
  if (log_) {
    log_->End(end.reason, end.code);
    // End() has just flushed, and a stream's error state sticks, so this one test also catches
    // writes that failed earlier in the run.
    if (!logFile_) {
      err << "minibana: cannot write the log " << options_->logPath << "\n";
      failed();
    }
  }
  return status;
}

}  // namespace host
