// The window back end. The game runs on the main thread; its key tests and
// pacing steps are chances to handle the window's events and to show a new
// frame when one is due, and when it waits (a key, game time ahead of the
// wall clock) control comes back here, to the loop in Run. Waiting for a key
// blocks in SDL until something happens, so a game at rest costs no
// processor time.
#include "backends/sdl/desktop.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <stdexcept>
#include <thread>

#include "backends/sdl/audio.h"
#include "backends/sdl/key_map.h"
#include "backends/sdl/quiet_stderr.h"
#include "backends/sdl/screen.h"
#include "backends/sdl/screenshot.h"
#include "backends/sdl/window_pointer.h"
#include "backends/sdl/x_errors.h"
#include "host/key_recorder.h"
#include "host/paced_script.h"
#include "host/realtime_clock.h"
#include "host/run_session.h"
#include "host/type_ahead.h"
#include "host/cp437.h"
#include "host/file_record.h"
#include "host/png.h"
#include "host/stdio_console.h"

namespace platform::sdl {

using namespace platform::host;  // built on the shared host parts
namespace {

using namespace std::chrono_literals;

volatile std::sig_atomic_t gSignal = 0;
// While the closing message box shows, the run is over and its exit status
// known (-1 otherwise): a signal then ends the program with that status at
// once, since the box's own loop never hears of it.
std::atomic<int> gExitOnSignal{-1};

// SIGINT and SIGTERM only raise a flag and wake the window's wait; the next
// platform call ends the run. They are taken by a thread of their own that
// sleeps until one comes, so that the main thread can sleep in the window
// system for as long as nothing happens.
class SignalGuard {
 public:
  SignalGuard() {
    gSignal = 0;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR2);  // the guard's own: time to go
    // Blocked before SDL starts any thread, so that every thread inherits it.
    pthread_sigmask(SIG_BLOCK, &set, &old_);
    waiter_ = std::thread([set] {
      for (;;) {
        int sig = 0;
        if (sigwait(&set, &sig) != 0 || sig == SIGUSR2) return;
        gSignal = sig;
        if (const int status = gExitOnSignal.load(); status >= 0) std::_Exit(status);
        if (SDL_WasInit(SDL_INIT_EVENTS)) {
          SDL_Event e{};
          e.type = SDL_USEREVENT;
          SDL_PushEvent(&e);
        }
      }
    });
  }
  ~SignalGuard() {
    pthread_kill(waiter_.native_handle(), SIGUSR2);
    waiter_.join();
    // A signal that came after the waiter went is taken here, so that it
    // cannot end the program once the mask is lifted: the run is over.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    const timespec now{};
    while (sigtimedwait(&set, nullptr, &now) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t old_{};
  std::thread waiter_;
};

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

// A window or an output that could not be had; ends the run with kFailure.
struct DesktopError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Longest sleep while the game's time runs ahead (a delay, a pacing step).
constexpr GameDuration kLongestSleep = 100ms;
// How long the title tells of a screenshot or a change of sound.
constexpr auto kTitleNote = std::chrono::seconds(2);
// Input is looked at no more often than this while the game runs flat out.
constexpr GameDuration kPumpInterval = 1ms;

// The game's console, which also keeps the message for a message box:
// a player who started the game from a menu has no terminal to read it on.
class WindowConsole : public Console {
 public:
  void Message(std::string_view cp437) override {
    stdio_.Message(cp437);
    message_.clear();
    for (unsigned char c : cp437) AppendUtf8(message_, UnicodeOfCp437(c).value_or(U'?'));
  }
  const std::string& Text() const { return message_; }

 private:
  StdioConsole stdio_;
  std::string message_;  // UTF-8
};

// The window system, before the game starts: without it the game cannot
// run, and nothing is to be made on disk. Throws DesktopError.
void StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  const char* kNoDisplay = "; without a display the game plays with --headless";
  int up;
  {
    QuietStandardError quiet;
    up = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (up != 0) throw DesktopError(std::string("cannot open a window (") + SDL_GetError() + ")" + kNoDisplay);
  // SDL falls back to windows that no one can see; a player who did not
  // ask for them by SDL_VIDEODRIVER would wait for a game that never shows.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
    throw DesktopError("cannot open a window: no display found" + std::string(kNoDisplay));
  if (driver == "x11") KeepXErrorsHarmless();
}

// The run's last word, for a player with no terminal; `status` is the
// program's exit status, which a signal while the box shows ends it with.
void ShowMessageBox(const std::string& text, int status) {
  std::cerr.flush();
  gExitOnSignal = status;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "minibana", text.c_str(), nullptr) != 0)
    std::cerr << "minibana: no message box (" << SDL_GetError() << ")\n";
  gExitOnSignal = -1;
}

class Desktop final : public Keyboard, public RealtimeClock::Host {
 public:
  Desktop(const RunOptions& o, DesktopSession& session, std::optional<KeyScript> script, RunOutputs& outputs,
          std::ostream* record)
      : options_(o),
        session_(session),
        outputs_(outputs),
        clock_(*this),
        speaker_(clock_, o.mute, o.volume, !o.audioPath.empty()),
        scoreFile_(o.scoresPath),
        screen_({o.fullscreen, o.scale, o.aspect}) {
    if (script) script_.emplace(std::move(*script), SnapToPng(gfx_, snapError_));
    if (record) recorder_.emplace(*record);
    baseGeneration_ = gfx_.Generation();
    presentedGeneration_ = baseGeneration_;
  }

  // Why the score file's folder could not be made, if it could not.
  std::string folderTrouble;

  int Run(const GameMain& game) {
    Platform p{gfx_, *this, clock_, speaker_, scoreFile_, console_, outputs_.Events()};
    Ending end;
    bool closingPicture = false;
    try {
      GameRun run(game(state_, p));
      for (Wait w = run.Resume(); w.kind != Wait::Kind::kEnded; w = run.Resume()) {
        if (stop_) break;
        if (w.kind == Wait::Kind::kKey && !AwaitKey()) break;
        if (w.kind == Wait::Kind::kTime && !clock_.CatchUp(w.until)) break;
      }
      if (run.Ended()) {
        end = GameEnded(run.Result());
        closingPicture = end.status == exit_code::kOk;
        if (script_ && script_->ItemsLeft() > 0)
          NoteScriptLeft(script_->ItemsLeft(), script_->NextLine(), options_, std::cerr);
      } else {
        end = Stopped(stop_ ? stop_ : "stopped", options_, std::cerr, snapError_);
      }
    } catch (const DesktopError& e) {
      std::cerr << "minibana: " << e.what() << "\n";
      end = {exit_code::kFailure, "error", {}};
    } catch (const std::exception& e) {
      end = Failed(e.what(), std::cerr);
    }
    speaker_.NoSound();
    if (recorder_) recorder_->Finish();
    const int status = outputs_.Finish(end, gfx_, speaker_.Timeline(), clock_.Now(), std::cerr);
    if (closingPicture && screen_.IsOpen()) ShowClosingPicture();
    if (status != 0 && !console_.Text().empty() && scoreFile_.CreateError() != 0 && !screen_.IsOpen()) {
      // The score file could not be made: the terminal has had the game's
      // own words; the path and the reason go with them.
      const std::string why = folderTrouble.empty()
                                  ? scoreFile_.Path() + ": " + std::strerror(scoreFile_.CreateError())
                                  : folderTrouble;
      std::cerr << "minibana: cannot make the score file " << why << "\n";
      ShowMessageBox(console_.Text() + "\n\n" + why, status);
    }
    // What the player changed, for the settings file.
    if (screen_.IsFullscreen() != options_.fullscreen) session_.fullscreen = screen_.IsFullscreen();
    if (speaker_.Volume() != std::clamp(options_.volume, 0, 100)) session_.volume = speaker_.Volume();
    if (speaker_.Muted() != options_.mute) session_.mute = speaker_.Muted();
    return status;
  }

  // Keyboard.
  bool KeyPressed() override {
    if (buffer_.Empty()) {
      Tend();
      FeedScript(false);
      FeedPointer(false);
    }
    return !buffer_.Empty();
  }
  bool HasKey() const override { return !buffer_.Empty(); }
  bool Interrupted() const override { return stop_ != nullptr; }

  std::uint8_t TakeKey() override {
    std::uint8_t code = buffer_.Pop();
    if (buffer_.Empty()) {
      timing_.Emptied(clock_.Now());
      if (script_) script_->Read(clock_.Now());
    }
    return code;
  }

  // The game waits for a key: events, frames and the script's keys until a
  // code is waiting. False when the run is to end instead.
  bool AwaitKey() {
    FeedScript(false);
    if (!buffer_.Empty()) return true;
    EnsureWindow();
    waiting_ = true;
    waitStart_ = WallNow();
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{waiting_};
    for (;;) {
      Pump();
      if (stop_) return false;
      clock_.FollowWall();
      FeedScript(true);
      ShowPointerTitle();
      FeedPointer(true);
      if (!buffer_.Empty()) break;
      ShowIfDue();
      // Sleep until an event comes (a signal sends one too), a frame is
      // due, a scripted key is due, or something of the window's own.
      std::optional<GameDuration> wake;
      if (Dirty()) wake = nextFrame_;
      if (auto due = ScriptDueWall()) wake = wake ? std::min(*wake, *due) : *due;
      if (auto due = pointer_.TitleDue()) wake = wake ? std::min(*wake, *due) : *due;
      WaitForEvent(wake);
    }
    clock_.FollowWall();
    return true;
  }

  // RealtimeClock::Host.
  GameDuration WallNow() override {
    return std::chrono::duration_cast<GameDuration>(std::chrono::steady_clock::now() - start_);
  }

  bool Rest(GameDuration until) override {
    // The jingle rests every quarter of a millisecond: input is looked at
    // no more often than kPumpInterval all the same.
    Tend();
    if (stop_) return false;
    GameDuration now = WallNow();
    if (now >= until) return true;
    GameDuration wake = std::min(until, now + kLongestSleep);
    if (Dirty() && nextFrame_ > now) wake = std::min(wake, nextFrame_);
    std::this_thread::sleep_until(start_ + wake);
    return true;
  }

  bool Busy() override {
    Tend();
    return !stop_;
  }

 private:
  // Housekeeping for a game that runs flat out: input and frames, cheaply.
  void Tend() {
    if (WallNow() - lastPump_ < kPumpInterval) return;
    Pump();
    ShowPointerTitle();
    ShowIfDue();
  }

  void Pump() {
    if (gSignal) {
      stop_ = stop::kSignal;
      return;
    }
    lastPump_ = WallNow();
    speaker_.Tend();
    if (titleUntil_ && std::chrono::steady_clock::now() >= *titleUntil_) {
      titleUntil_.reset();
      screen_.SetTitle(baseTitle_);
    }
    if (!videoUp_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) Handle(e);
    ShowCursorIfWanted();
  }

  void ShowCursorIfWanted() {
    if (!screen_.IsOpen()) return;
    const bool wanted = pointer_.CursorWanted(WallNow(), screen_.IsFullscreen());
    if (wanted == cursorShown_) return;
    SDL_ShowCursor(wanted ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = wanted;
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        stop_ = stop::kWindowClosed;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) stop_ = stop::kWindowClosed;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED) {
          redraw_ = true;
        }
        break;
      case SDL_RENDER_DEVICE_RESET:
        screen_.LostTextures();
        redraw_ = true;
        break;
      case SDL_KEYDOWN: {
        KeyAction a = TranslateKeyDown(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
        // The text that SDL may send for this key would say the same again.
        swallowText_ = a.kind != KeyAction::kNone;
        if (a.kind == KeyAction::kToggleFullscreen) {
          if (!e.key.repeat) screen_.ToggleFullscreen();
        } else if (a.kind == KeyAction::kScreenshot) {
          if (!e.key.repeat) Screenshot();
        } else if (a.kind == KeyAction::kMute) {
          if (!e.key.repeat) {
            speaker_.SetMute(!speaker_.Muted());
            NoteInTitle(speaker_.Muted() ? "sound off" : "sound on");
          }
        } else if (a.kind == KeyAction::kQuieter || a.kind == KeyAction::kLouder) {
          const int step = a.kind == KeyAction::kLouder ? 10 : -10;
          speaker_.SetVolume((speaker_.Volume() + step) / 10 * 10);
          NoteInTitle("volume " + std::to_string(speaker_.Volume()) + " %" + (speaker_.Muted() ? ", sound off" : ""));
        } else if (a.kind == KeyAction::kCodes) {
          LiveKey({a.codes, static_cast<std::size_t>(a.count)});
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        pointer_.Moved(WallNow());
        if (ending_) {
          if (e.type == SDL_MOUSEBUTTONDOWN) endKey_ = true;
        } else if (!ScriptPlays()) {
          pointer_.Handle(e, [&](int x, int y) { return screen_.PixelAt(x, y); }, WallNow());
          ShowPointerTitle();
        }
        break;
      case SDL_TEXTINPUT:
        if (swallowText_) {
          swallowText_ = false;
          break;
        }
        for (std::uint8_t c : TypedTextCodes(e.text.text)) LiveKey({&c, 1});
        break;
      default:
        break;
    }
  }

  void LiveKey(std::span<const std::uint8_t> codes) {
    if (ending_) {
      endKey_ = true;
      return;
    }
    // While a key script plays, the player's keys stay out of the game.
    if (ScriptPlays()) return;
    Press(codes);
  }

  void Press(std::span<const std::uint8_t> codes) {
    bool wasEmpty = buffer_.Empty();
    if (!buffer_.Push(codes)) return;  // the buffer is full: lost, as on the old keyboard
    if (recorder_) recorder_->Key(codes, timing_.Entered(clock_.Now(), wasEmpty, waiting_));
  }

  // Mouse and touch, as keys pressed when the game asks for them. Asked
  // while a script plays too, so that the phase is known when the player
  // takes over.
  void FeedPointer(bool waits) {
    if (!buffer_.Empty()) return;
    auto codes = pointer_.input().KeysWanted({state_.HoleNo, {state_.AimX, state_.AimY}}, waits);
    if (!codes.empty() && !ScriptPlays()) Press(codes);
  }

  void ShowPointerTitle() {
    if (std::string t = pointer_.TitleChange(WallNow()); !t.empty()) screen_.SetTitle(t);
  }

  // A key script plays at the player's pace (host/paced_script.h); once it
  // is used up the keyboard is the player's.
  bool ScriptPlays() const { return script_ && script_->Playing(); }

  std::optional<GameDuration> ScriptDueWall() const {
    if (!ScriptPlays() || !buffer_.Empty()) return std::nullopt;
    return script_->DueAt(clock_, waitStart_);
  }

  void FeedScript(bool waiting) {
    if (!ScriptPlays() || !buffer_.Empty()) return;
    if (const ScriptKey* k = script_->Next(clock_, WallNow(), waiting ? std::optional(waitStart_) : std::nullopt)) {
      Press(k->codes);
    } else if (!script_->Playing()) {
      if (script_->Ended() == std::string_view(stop::kOutputFailed))
        stop_ = stop::kOutputFailed;
      else
        std::cerr << "minibana: the key script has ended; the keyboard is yours\n";
    }
  }

  // Frames.
  bool Dirty() const { return gfx_.Generation() != presentedGeneration_ || redraw_; }

  void EnsureWindow() {
    if (screen_.IsOpen()) return;
    StartVideo();
    videoUp_ = true;
    screen_.Open();
    SDL_StartTextInput();
    frameTime_ = std::chrono::microseconds(screen_.FramePeriodUs());
    nextFrame_ = WallNow();
  }

 private:
  // Sleeps in the window system until an event comes or until `wake` (wall
  // time), and until whatever the window itself has due.
  void WaitForEvent(std::optional<GameDuration> wake) {
    const auto steadyNow = std::chrono::steady_clock::now();
    const GameDuration now = WallNow();
    const auto sooner = [&](std::chrono::steady_clock::time_point t) {
      const GameDuration at = now + std::chrono::duration_cast<GameDuration>(t - steadyNow);
      wake = wake ? std::min(*wake, at) : at;
    };
    if (titleUntil_) sooner(*titleUntil_);
    if (auto close = speaker_.CloseDue()) sooner(*close);
    if (auto hide = pointer_.CursorHides(now, screen_.IsOpen() && screen_.IsFullscreen()))
      wake = wake ? std::min(*wake, *hide) : *hide;
    int timeout = -1;
    if (wake) timeout = static_cast<int>(std::clamp<long long>(std::chrono::ceil<std::chrono::milliseconds>(*wake - now).count(), 0, 1 << 30));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout) == 1) Handle(e);
  }

  // A word in the window's title for a moment.
  void NoteInTitle(const std::string& note) {
    screen_.SetTitle(baseTitle_ + " - " + note);
    titleUntil_ = std::chrono::steady_clock::now() + kTitleNote;
  }

  // Shows the frame when it changed and the display is ready for another.
  // The window opens with the first picture, so that a run which ends before
  // drawing anything (the score file failed) never shows one.
  void ShowIfDue() {
    if (!Dirty()) return;
    if (!screen_.IsOpen()) {
      if (gfx_.Generation() == baseGeneration_) return;
      EnsureWindow();
    }
    GameDuration now = WallNow();
    if (now < nextFrame_) return;
    if (gfx_.Generation() != presentedGeneration_) {
      screen_.Present(gfx_);
      presentedGeneration_ = gfx_.Generation();
    } else {
      screen_.Redraw();
    }
    redraw_ = false;
    // Where drawing a frame is slow (no graphics card: software scaling),
    // frames come less often, so that they take at most a third of the
    // time and the game keeps its pace.
    GameDuration cost = WallNow() - now;
    nextFrame_ = now + std::max(frameTime_, 3 * cost);
  }

  // F12: the picture as the player sees it and the game's own screen,
  // side by side in the pictures folder.
  void Screenshot() {
    if (!screenshotFolder_) {
      screenshotFolder_ = session_.screenshotFolder ? session_.screenshotFolder() : std::filesystem::path(".");
      std::error_code ec;
      std::filesystem::create_directories(*screenshotFolder_, ec);
    }
    const ScreenshotPaths paths = NewScreenshotPaths(*screenshotFolder_, std::time(nullptr));
    const Picture seen = SeenPicture(gfx_, options_.aspect);
    std::string why;
    if (!WritePng(paths.original.string(), gfx_, &why) ||
        !WriteRgbPng(paths.seen.string(), seen.width, seen.height, seen.rgb, &why)) {
      std::cerr << "minibana: cannot save the screenshot in " << screenshotFolder_->string() << ": " << why << "\n";
      NoteInTitle("no screenshot: " + why);
      return;
    }
    std::cout << "minibana: screenshot " << paths.seen.string() << " and " << paths.original.string() << std::endl;
    if (recorder_) recorder_->Comment("screenshot " + paths.original.string());
    NoteInTitle("screenshot saved");
  }

  // The closing picture stays until a key or the window's close.
  void ShowClosingPicture() {
    ending_ = true;
    nextFrame_ = WallNow();
    baseTitle_ = "Qo-MINIBANA - press a key to close";
    titleUntil_.reset();
    screen_.SetTitle(baseTitle_);
    for (;;) {
      Pump();
      if (endKey_ || stop_) return;
      ShowIfDue();
      WaitForEvent(Dirty() ? std::optional(nextFrame_) : std::nullopt);
      if (endKey_ || stop_) return;
    }
  }

  const RunOptions& options_;
  DesktopSession& session_;
  RunOutputs& outputs_;
  std::string baseTitle_ = "Qo-MINIBANA";
  std::optional<std::chrono::steady_clock::time_point> titleUntil_;
  std::optional<std::filesystem::path> screenshotFolder_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  Graphics gfx_;
  RealtimeClock clock_;
  SdlSpeaker speaker_;
  FileRecordFile scoreFile_;
  WindowConsole console_;
  game::GameState state_;
  Screen screen_;
  bool videoUp_ = false;

  TypeAhead buffer_;
  WindowPointer pointer_;
  KeyTiming timing_;
  std::optional<KeyRecorder> recorder_;
  bool waiting_ = false;
  bool swallowText_ = false;
  bool cursorShown_ = true;
  bool ending_ = false, endKey_ = false;
  // Why the run is to end from outside the game (window closed, signal).
  const char* stop_ = nullptr;
  GameDuration lastPump_{};
  GameDuration waitStart_{};

  std::optional<PacedScript> script_;
  std::string snapError_;

  std::uint64_t baseGeneration_ = 0, presentedGeneration_ = 0;
  bool redraw_ = false;
  GameDuration frameTime_ = std::chrono::microseconds(16667);
  GameDuration nextFrame_{};
};

}  // namespace

int RunDesktop(const RunOptions& o, const GameMain& game) {
  DesktopSession session;
  return RunDesktop(o, session, game);
}

int RunDesktop(const RunOptions& o, DesktopSession& session, const GameMain& game) {
  std::optional<KeyScript> script;
  if (!o.keysPath.empty()) {
    script = ReadKeyScript(o.keysPath, std::cin, std::cerr);
    if (!script) return exit_code::kUsage;
  }
  SignalGuard signals;
  SdlLibrary sdl;
  // The window system first: a game that cannot run makes nothing on disk.
  try {
    StartVideo();
  } catch (const DesktopError& e) {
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
  RunOutputs outputs;
  if (!outputs.Open(o, std::cerr)) return exit_code::kFailure;

  try {
    Desktop desktop(o, session, std::move(script), outputs, record.is_open() ? &record : nullptr);
    desktop.folderTrouble = folderTrouble;
    return desktop.Run(game);
  } catch (const std::exception& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return exit_code::kFailure;
  }
}

}  // namespace platform::sdl
