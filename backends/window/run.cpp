// The window host's run. The game runs on the main thread and hands over at
// its waits: when it waits for a key, when game time runs ahead of the wall
// clock, and at a key test or a pacing step whenever input is due to be
// looked at. Everything of the window's own (its events, frames, the sound
// device, the title) happens here, between the game's hand-overs, never
// inside them. Waiting for a key blocks in SDL until something happens, so a
// game at rest costs no processor time.
#include "backends/window/run.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "backends/window/audio.h"
#include "backends/window/frames.h"
#include "backends/window/gamepads.h"
#include "backends/window/input.h"
#include "backends/window/notes.h"
#include "backends/window/signals.h"
#include "backends/window/window_pointer.h"
#include "backends/window/x_errors.h"
#include "host/dos/cp437.h"
#include "host/files/file_record.h"
#include "host/script/key_recorder.h"
#include "host/player/player_keyboard.h"
#include "host/time/realtime_clock.h"
#include "host/run/stdio_console.h"
#include "host/scores/scorecard.h"

namespace window {

using namespace host;  // built on the shared host parts
namespace {

using namespace std::chrono_literals;

// SDL itself, up for the run and down at its end.
class SdlLibrary {
 public:
  SdlLibrary() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_Init(0);
  }
  // The guard again before the display goes: errors still queued for a
  // window being destroyed arrive while SDL closes its connection.
  ~SdlLibrary() {
    KeepXErrorsHarmless();
    SDL_Quit();
  }
};

// Longest sleep while the game's time runs ahead (a delay, a pacing step).
constexpr platform::GameDuration kLongestSleep = 100ms;
// Input is looked at no more often than this while the game runs flat out.
constexpr platform::GameDuration kPumpInterval = 1ms;
// A note the player must not miss stays this long in the title.
constexpr auto kLongNote = std::chrono::seconds(10);

// The game's console, which also keeps the message for a message box:
// a player who started the game from a menu has no terminal to read it on.
class WindowConsole : public platform::Console {
 public:
  void Message(std::string_view cp437) override {
    stdio_.Message(cp437);
    message_ = Utf8OfCp437(cp437);
  }
  const std::string& Text() const { return message_; }

 private:
  StdioConsole stdio_;
  std::string message_;  // UTF-8
};

// The language of the words around the picture: the system's, as the
// locale's variables name it.
Language SystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return LanguageOf(v);
  }
  return Language::kEnglish;
}

class WindowRun final : public RunHost, public RealtimeClock::Host {
 public:
  WindowRun(const RunOptions& o, WindowSession& session, std::ostream* record, const CheckedCourse& course,
            const Players& players)
      : options_(o),
        session_(session),
        clock_(*this),
        speaker_(clock_, o.mute, o.volume, !o.audioPath.empty()),
        scoreFile_(o.scoresPath),
        screen_({o.fullscreen, o.scale, o.aspect}),
        frames_(screen_, gfx_),
        title_(screen_),
        pads_(session.padMappings, std::cerr),
        input_(screen_, pointer_, pads_),
        card_(course.course->Name()) {
    screen_.SetCard(&card_, language_);
    if (record) {
      std::string heading = CourseTagLine(course.hash, course.course->Name());
      if (players.Several()) heading += "\n" + PlayersTagLine(PlayersText(players));
      recorder_.emplace(*record, heading);
    }
    // A course of the player's choosing says its name in the title.
    if (!o.coursePath.empty()) {
      baseTitle_ += " - " + course.course->Name();
      title_.SetBase(baseTitle_);
      pointer_.SetTitle(baseTitle_);
    }
    scoreFile_.onReadOnly = [this] {
      std::cerr << "minibana: " << scoreFile_.ReadOnlyNote() << "\n";
      title_.Note("scores will not be saved: the score file is read-only", kLongNote);
    };
  }

  // RunHost.
  platform::Platform Start(std::optional<KeyScript> script, platform::EventSink& events, const game::GameState& state) override {
    keys_.emplace(clock_, *this, state);
    keys_->handOver = [this] { return HandOverDue(); };
    keys_->bufferFull = [this] { speaker_.Beep(); };
    if (recorder_) keys_->Record(&*recorder_);
    if (script) {
      keys_->Play(std::move(*script), SnapToPng(gfx_, snapError_), [this](const char* why) {
        if (why == std::string_view(stop::kOutputFailed))
          stop_ = stop::kOutputFailed;
        else
          std::cerr << "minibana: the key script has ended; the keyboard is yours\n";
      });
    }
    input_.SetKeyboard(&*keys_);
    cardEvents_.emplace(events, card_, [this] { cardChanged_ = true; });
    return {gfx_, *keys_, clock_, speaker_, scoreFile_, console_, *cardEvents_};
  }

  const char* Drive(platform::GameRun& run) override {
    for (platform::Wait w = run.Resume(); w.kind != platform::Wait::Kind::kEnded; w = run.Resume()) {
      Tend();
      if (stop_) return stop_;
      if (w.kind == platform::Wait::Kind::kKey && !AwaitKey()) return stop_;
      if (w.kind == platform::Wait::Kind::kTime && !clock_.CatchUp(w.until)) return stop_;
    }
    return nullptr;
  }

  std::size_t ScriptItemsLeft() const override { return keys_->ScriptItemsLeft(); }
  int ScriptNextLine() const override { return keys_->ScriptNextLine(); }
  const std::string& SnapError() const override { return snapError_; }
  void Stop() override {
    speaker_.NoSound();
    if (recorder_) recorder_->Finish();
  }
  const platform::Graphics& Gfx() const override { return gfx_; }
  const std::vector<platform::ToneChange>& Timeline() const override { return speaker_.Timeline(); }
  platform::GameDuration Now() const override { return clock_.Now(); }

  // After the run: the closing picture after a game that ended by itself,
  // the message box when the score file could not be made, and what the
  // player changed, for the settings file. Returns the exit status.
  int Finish(const Ending& end, int status, const std::string& folderTrouble) {
    if (end.byGame && end.status == exit_code::kOk && screen_.IsOpen()) ShowClosingPicture();
    if (status != exit_code::kOk && !console_.Text().empty() && scoreFile_.CreateError() != 0 && !screen_.IsOpen()) {
      // The score file could not be made: the terminal has had the game's
      // own words; the path and the reason go with them.
      const std::string why = folderTrouble.empty()
                                  ? scoreFile_.Path() + ": " + std::strerror(scoreFile_.CreateError())
                                  : folderTrouble;
      std::cerr << "minibana: cannot make the score file " << why << "\n";
      ShowMessageBox(console_.Text() + "\n\n" + why, status);
    }
    if (screen_.IsFullscreen() != options_.fullscreen) session_.fullscreen = screen_.IsFullscreen();
    if (speaker_.Volume() != std::clamp(options_.volume, 0, 100)) session_.volume = speaker_.Volume();
    if (speaker_.Muted() != options_.mute) session_.mute = speaker_.Muted();
    return status;
  }

  // RealtimeClock::Host.
  platform::GameDuration WallNow() override {
    return std::chrono::duration_cast<platform::GameDuration>(std::chrono::steady_clock::now() - start_);
  }

  // Called from CatchUp, in the run's loop: input and frames while the game
  // is ahead of the wall clock.
  bool Rest(platform::GameDuration until) override {
    Tend();
    if (stop_) return false;
    const platform::GameDuration now = WallNow();
    if (now >= until) return true;
    platform::GameDuration wake = std::min(until, now + kLongestSleep);
    if (frames_.Dirty() && frames_.NextFrame() > now) wake = std::min(wake, frames_.NextFrame());
    std::this_thread::sleep_until(start_ + wake);
    return true;
  }

  // Called at every pacing step inside the game: only says whether the run
  // wants control, and the game hands over if it does.
  bool Busy() override { return !HandOverDue(); }

 private:
  bool HandOverDue() { return stop_ != nullptr || WallNow() - lastPump_ >= kPumpInterval; }

  void ShowFrameIfDue() {
    frames_.ShowIfDue(WallNow(), [this] { return WallNow(); });
  }

  // At a hand-over of a game that runs flat out: input and frames, cheaply.
  void Tend() {
    TendCard();
    if (WallNow() - lastPump_ < kPumpInterval) return;
    Pump();
    ShowPointerTitle();
    ShowFrameIfDue();
  }

  // What the game told since the last hand-over, on the card: a word in the
  // title (and in full screen beside the picture) at a ball in the cup and at
  // the round's end, the card anew; aiming after the board starts a new one.
  void TendCard() {
    if (!cardEvents_ || !keys_) return;
    cardEvents_->Phase(keys_->phase());
    if (!cardChanged_) return;
    cardChanged_ = false;
    // In a game for several the title says whose turn it is.
    if (card_.Several()) {
      const std::string turn = card_.TurnWords(language_);
      const std::string title = turn.empty() ? baseTitle_ : baseTitle_ + " - " + turn;
      if (title != turnTitle_) title_.SetBase(turnTitle_ = title);
    }
    if (auto note = card_.TakeNote(language_)) title_.Note(*note, card_.Over() ? kLongNote : WindowTitle::kNoteFor);
    frames_.Redraw();
  }

  // The game waits for a key: events, frames and the script's keys until a
  // code is waiting. False when the run is to end instead.
  bool AwaitKey() {
    TendCard();
    if (keys_->AtWait()) return true;
    frames_.Open(WallNow());
    for (;;) {
      Pump();
      if (stop_) return false;
      ShowPointerTitle();
      if (keys_->AtWait()) return true;
      ShowFrameIfDue();
      // Sleep until an event comes (a signal sends one too), a frame is
      // due, a scripted key is due, or something of the window's own.
      std::optional<platform::GameDuration> wake;
      if (frames_.Dirty()) wake = frames_.NextFrame();
      const auto sooner = [&](std::optional<platform::GameDuration> t) {
        if (t) wake = wake ? std::min(*wake, *t) : *t;
      };
      sooner(keys_->DueAt());
      sooner(pointer_.TitleDue(keys_->pointer()));
      WaitForEvent(wake);
    }
  }

  void Pump() {
    if (SignalGuard::Caught()) {
      stop_ = stop::kSignal;
      return;
    }
    lastPump_ = WallNow();
    speaker_.Tend();
    title_.Tend(std::chrono::steady_clock::now());
    if (!screen_.IsOpen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) Handle(e);
    ShowCursorIfWanted();
  }

  void Handle(const SDL_Event& e) {
    using Request = WindowInput::Request;
    const Request request = input_.Handle(e, WallNow());
    switch (request) {
      case Request::kNone: break;
      case Request::kClose: stop_ = stop::kWindowClosed; break;
      case Request::kRedraw: frames_.Redraw(); break;
      case Request::kLostTextures:
        screen_.LostTextures();
        frames_.Redraw();
        break;
      case Request::kFullscreen: screen_.ToggleFullscreen(); break;
      case Request::kScreenshot: Screenshot(); break;
      case Request::kMute:
        speaker_.SetMute(!speaker_.Muted());
        title_.Note(speaker_.Muted() ? "sound off" : "sound on");
        break;
      case Request::kQuieter:
      case Request::kLouder: {
        const int step = request == Request::kLouder ? 10 : -10;
        speaker_.SetVolume((speaker_.Volume() + step) / 10 * 10);
        title_.Note("volume " + std::to_string(speaker_.Volume()) + " %" + (speaker_.Muted() ? ", sound off" : ""));
        break;
      }
      case Request::kEndKey: endKey_ = true; break;
      case Request::kCardShown:
      case Request::kCardHidden:
        screen_.ShowCardOver(request == Request::kCardShown);
        frames_.Redraw();
        break;
    }
  }

  void ShowCursorIfWanted() {
    if (!screen_.IsOpen()) return;
    const bool wanted = pointer_.CursorWanted(WallNow(), screen_.IsFullscreen());
    if (wanted == cursorShown_) return;
    SDL_ShowCursor(wanted ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = wanted;
  }

  void ShowPointerTitle() {
    if (!keys_) return;
    if (std::string t = pointer_.TitleChange(WallNow(), keys_->pointer()); !t.empty()) title_.Show(t);
  }

  // Sleeps in the window system until an event comes or until `wake` (wall
  // time), and until whatever the window itself has due.
  void WaitForEvent(std::optional<platform::GameDuration> wake) {
    const auto steadyNow = std::chrono::steady_clock::now();
    const platform::GameDuration now = WallNow();
    const auto sooner = [&](std::optional<platform::GameDuration> t) {
      if (t) wake = wake ? std::min(*wake, *t) : *t;
    };
    const auto steady = [&](std::chrono::steady_clock::time_point t) {
      return now + std::chrono::duration_cast<platform::GameDuration>(t - steadyNow);
    };
    if (auto note = title_.Due()) sooner(steady(*note));
    if (auto close = speaker_.CloseDue()) sooner(steady(*close));
    sooner(pointer_.CursorHides(now, screen_.IsOpen() && screen_.IsFullscreen()));
    // The pads are looked for once the game's first picture is up.
    if (screen_.HasFrame()) pads_.Start();
    if (pads_.Connected()) {
      pads_.Rest(screen_.DisplayConnection(), wake ? std::optional(std::max(*wake - now, platform::GameDuration{})) : std::nullopt);
      return;
    }
    int timeout = -1;
    if (wake)
      timeout = static_cast<int>(
          std::clamp<long long>(std::chrono::ceil<std::chrono::milliseconds>(*wake - now).count(), 0, 1 << 30));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout) == 1) Handle(e);
  }

  void Screenshot() {
    if (!screenshotFolder_)
      screenshotFolder_ = session_.screenshotFolder ? session_.screenshotFolder() : std::filesystem::path(".");
    title_.Note(SaveScreenshot(*screenshotFolder_, gfx_, options_.aspect, recorder_ ? &*recorder_ : nullptr));
  }

  // The closing picture stays until a key, a click or the window's close.
  void ShowClosingPicture() {
    input_.Ending();
    screen_.SetCard(nullptr, language_);
    frames_.ShowSoon(WallNow());
    title_.SetBase("Qo-MINIBANA - press a key to close");
    for (;;) {
      Pump();
      if (endKey_ || stop_) return;
      ShowFrameIfDue();
      WaitForEvent(frames_.Dirty() ? std::optional(frames_.NextFrame()) : std::nullopt);
      if (endKey_ || stop_) return;
    }
  }

  const RunOptions& options_;
  WindowSession& session_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  platform::Graphics gfx_;
  RealtimeClock clock_;
  SdlSpeaker speaker_;
  FileRecordFile scoreFile_;
  WindowConsole console_;
  Screen screen_;
  Frames frames_;
  WindowTitle title_;
  WindowPointer pointer_;
  Gamepads pads_;
  WindowInput input_;
  std::optional<KeyRecorder> recorder_;
  std::optional<PlayerKeyboard> keys_;
  Language language_ = SystemLanguage();
  Scorecard card_;
  std::optional<CardEvents> cardEvents_;
  bool cardChanged_ = false;  // since the window last showed it
  std::string baseTitle_ = WindowTitle::kName;  // the title without a note or whose turn it is
  std::string turnTitle_;                       // with whose turn it is, as last set
  std::optional<std::filesystem::path> screenshotFolder_;
  bool cursorShown_ = true;
  bool endKey_ = false;
  // Why the run is to end from outside the game (window closed, signal).
  const char* stop_ = nullptr;
  platform::GameDuration lastPump_{};
  std::string snapError_;
};

}  // namespace

int RunWindow(const RunOptions& o, const GameMain& game) {
  WindowSession session;
  return RunWindow(o, session, game);
}

int RunWindow(const RunOptions& asked, WindowSession& session, const GameMain& game) {
  // A course or a key script that cannot be played is said before anything
  // else.
  std::optional<RunInputs> inputs = ReadRunInputs(asked, std::cin, std::cerr);
  if (!inputs) return exit_code::kUsage;
  const RunOptions& o = inputs->options;
  SignalGuard signals;
  SdlLibrary sdl;
  // The window system first: a game that cannot run makes nothing on disk.
  try {
    StartVideo();
  } catch (const HostError& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return exit_code::kFailure;
  }
  // The score file's folder; when it cannot be made, the game's own start
  // finds no score file and says so, and the reason is this one.
  std::string folderTrouble;
  if (!session.scoresFolder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(session.scoresFolder, ec);
    if (ec) folderTrouble = session.scoresFolder.string() + ": " + ec.message();
  }
  std::ofstream record;
  if (!o.recordPath.empty()) {
    record.open(o.recordPath, std::ios::binary | std::ios::trunc);
    if (!record) {
      std::cerr << "minibana: cannot write the recording " << o.recordPath << ": " << std::strerror(errno) << "\n";
      return exit_code::kFailure;
    }
  }
  try {
    WindowRun run(o, session, record.is_open() ? &record : nullptr, inputs->course, inputs->players);
    Ending end;
    const int status = PlayRun(o, run, inputs->OnCourse(game), std::move(inputs->script), std::cerr, &end);
    return run.Finish(end, status, folderTrouble);
  } catch (const std::exception& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return exit_code::kFailure;
  }
}

}  // namespace window
