// The headless runner: game time, the scripted keyboard, the speaker's
// timeline and the score file, wired to the game; the run session does the
// rest.
#include "backends/headless/runner.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "backends/headless/timeline_speaker.h"
#include "host/files/file_record.h"
#include "host/time/game_clock.h"
#include "host/script/script_keyboard.h"
#include "host/run/stdio_console.h"

namespace headless {
namespace {

using host::GameClock;
using host::ScriptKeyboard;

platform::GameDuration GameTimeLimit(double seconds) {
  // Anything beyond a few centuries of game time is as good as no limit.
  constexpr double kLongest = 1e10;
  // The test is negated so that NaN fails it too and becomes 0 like a negative limit; std::min
  // would pass NaN on into the cast.
  if (!(seconds > 0)) seconds = 0;
  return std::chrono::duration_cast<platform::GameDuration>(std::chrono::duration<double>(std::min(seconds, kLongest)));
}

// Owns what the game plays on and lends it out through Start, so it has to outlive the run.
class Headless final : public host::RunHost {
 public:
  // The speaker takes clock_, so clock_ stays declared ahead of it; tone changes are kept only
  // when a sound file is wanted.
  Headless(const RunOptions& o, std::ostream& err)
      : clock_(GameTimeLimit(o.maxGameTimeSeconds)), speaker_(clock_, !o.audioPath.empty()), scoreFile_(o.scoresPath) {
    // The callback holds this object and err by reference: neither may move or go away while the
    // score file can still call it.
    scoreFile_.onReadOnly = [this, &err] { err << "minibana: " << scoreFile_.ReadOnlyNote() << "\n"; };
  }

  // The keyboard is made only here, when the script arrives. Drive, ScriptItemsLeft and
  // ScriptNextLine dereference it, so Start comes before them. Without a script it gets an empty
  // one.
  platform::Platform Start(std::optional<host::KeyScript> script, platform::EventSink& events, const game::GameState&) override {
    keyboard_.emplace(script ? std::move(*script) : host::KeyScript{}, clock_, host::SnapToPng(gfx_, snapError_));
    return {gfx_, *keyboard_, clock_, speaker_, scoreFile_, console_, events};
  }
  const char* Drive(platform::GameRun& run) override { return PlayOut(run, clock_, *keyboard_); }
  std::size_t ScriptItemsLeft() const override { return keyboard_->ItemsLeft(); }
  int ScriptNextLine() const override { return keyboard_->NextLine(); }
  const std::string& SnapError() const override { return snapError_; }
  const platform::Graphics& Gfx() const override { return gfx_; }
  const std::vector<platform::ToneChange>& Timeline() const override { return speaker_.Timeline(); }
  platform::GameDuration Now() const override { return clock_.Now(); }

 private:
  platform::Graphics gfx_;
  GameClock clock_;
  TimelineSpeaker speaker_;
  host::FileRecordFile scoreFile_;
  host::StdioConsole console_;
  std::string snapError_;
  // Declared last so that it is destroyed first, ahead of the clock, picture and error text it was
  // built on.
  std::optional<ScriptKeyboard> keyboard_;
};

}  // namespace

// Inputs that cannot be read end the run with kUsage before a Headless exists, so no score file
// object is made for them.
int Run(const RunOptions& o, std::ostream& err, std::istream& in, const GameMain& game) {
  std::optional<host::RunInputs> inputs = host::ReadRunInputs(o, in, err);
  if (!inputs) return host::exit_code::kUsage;
  Headless headless(inputs->options, err);
  return host::PlayRun(inputs->options, headless, inputs->OnCourse(game), std::move(inputs->script), err);
}

}  // namespace headless
