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
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/event_log.h"
#include "platform/file_record.h"
#include "host/key_script.h"
#include "platform/png.h"
#include "backends/sdl/audio.h"
#include "backends/sdl/key_map.h"
#include "host/key_recorder.h"
#include "backends/sdl/quiet_stderr.h"
#include "host/realtime_clock.h"
#include "backends/sdl/screen.h"
#include "host/type_ahead.h"
#include "backends/sdl/window_pointer.h"
#include "backends/sdl/x_errors.h"
#include "platform/stdio_console.h"
#include "platform/wav.h"

namespace platform::sdl {

using namespace platform::host;  // built on the shared host parts
namespace {

using namespace std::chrono_literals;

volatile std::sig_atomic_t gSignal = 0;
extern "C" void OnSignal(int sig) { gSignal = sig; }

// SIGINT and SIGTERM only raise a flag; the run ends at the game's next wait.
class SignalGuard {
 public:
  SignalGuard() {
    gSignal = 0;
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt_);
    sigaction(SIGTERM, &sa, &oldTerm_);
  }
  ~SignalGuard() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }

 private:
  struct sigaction oldInt_{}, oldTerm_{};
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
  ~SdlLibrary() { SDL_Quit(); }
};

// A window or an output that could not be had; ends the run with kExitFailure.
struct DesktopError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The event log, written through at every event, so that what happened in
// the window can be followed while it goes on.
class LiveLog : public EventSink {
 public:
  explicit LiveLog(std::ostream& out) : out_(out), log_(out) {}
  void Stroke(const StrokeEvent& e) override {
    log_.Stroke(e);
    out_.flush();
  }
  void Round(int total, bool qualified) override {
    log_.Round(total, qualified);
    out_.flush();
  }
  void End(std::string_view reason, std::optional<int> code) {
    log_.End(reason, code);
    out_.flush();
  }

 private:
  std::ostream& out_;
  JsonEventLog log_;
};

// An untimed key of a key script played in the window is pressed after the
// game has waited this long, so that a demo can be followed.
constexpr GameDuration kDemoPause = 250ms;
// Longest sleep while nothing is due, so that a signal is seen soon.
constexpr GameDuration kLongestSleep = 100ms;
// Input is looked at no more often than this while the game runs flat out.
constexpr GameDuration kPumpInterval = 1ms;

std::string ScreenshotPath() {
  std::time_t t = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
  std::string base = std::string("minibana-") + stamp;
  std::string path = base + ".png";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".png";
  return path;
}

class Desktop final : public Keyboard, public RealtimeClock::Host {
 public:
  Desktop(const RunOptions& o, host::KeyScript script, std::ostream* record, std::ostream* log)
      : options_(o),
        clock_(*this),
        speaker_(clock_, o.mute, o.volume, !o.audioPath.empty()),
        scoreFile_(o.scoresPath),
        screen_({o.fullscreen, o.scale, o.aspect}),
        script_(std::move(script)),
        scriptActive_(!o.keysPath.empty()) {
    if (record) recorder_.emplace(*record);
    if (log) log_.emplace(*log);
    baseGeneration_ = gfx_.Generation();
    presentedGeneration_ = baseGeneration_;
  }

  int Run(const headless::GameMain& game) {
    Platform p{gfx_, *this, clock_, speaker_, scoreFile_, console_, log_ ? static_cast<EventSink&>(*log_) : noEvents_};
    int status = 0;
    std::string reason = "quit";
    std::optional<int> code;
    bool closingPicture = false;
    {
      GameRun run(game(state_, p));
      for (Wait w = run.Resume(); w.kind != Wait::Kind::kEnded; w = run.Resume()) {
        if (stop_) break;
        if (w.kind == Wait::Kind::kKey && !AwaitKey()) break;
        if (w.kind == Wait::Kind::kTime && !clock_.CatchUp(w.until)) break;
      }
      if (run.Ended()) {
        status = run.Result();
        if (status != 0) {
          reason = "exit";
          code = status;
        }
        closingPicture = status == 0;
      } else {
        reason = stop_ ? stop_ : "stopped";
      }
    }
    speaker_.NoSound();
    if (recorder_) recorder_->Finish();
    if (log_) log_->End(reason, code);
    if (!options_.audioPath.empty()) {
      std::string why;
      if (!WriteWav(options_.audioPath, speaker_.Timeline(), clock_.Now(), kWavSampleRate, &why)) {
        std::cerr << "minibana: cannot write the sound " << options_.audioPath << ": " << why << "\n";
        if (status == 0) status = kExitFailure;
      }
    }
    if (!options_.screenshotPath.empty()) {
      std::string why;
      if (!WritePng(options_.screenshotPath, gfx_, &why)) {
        std::cerr << "minibana: cannot write the screenshot " << options_.screenshotPath << ": " << why << "\n";
        if (status == 0) status = kExitFailure;
      }
    }
    if (closingPicture && screen_.IsOpen()) ShowClosingPicture();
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
      lastRead_ = clock_.Now();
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
      // Sleep until an event comes, a frame is due, a scripted key is due,
      // or for a while, to look at the signal flag.
      GameDuration now = WallNow();
      GameDuration wake = now + kLongestSleep;
      if (Dirty()) wake = std::min(wake, nextFrame_);
      if (auto due = ScriptDueWall()) wake = std::min(wake, *due);
      if (auto due = pointer_.TitleDue()) wake = std::min(wake, *due);
      auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(std::clamp<long long>(ms, 0, 1000))) == 1) Handle(e);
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
      stop_ = "signal";
      return;
    }
    lastPump_ = WallNow();
    if (!videoUp_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) Handle(e);
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        stop_ = "window-closed";
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) stop_ = "window-closed";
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
        } else if (a.kind == KeyAction::kCodes) {
          LiveKey({a.codes, static_cast<std::size_t>(a.count)});
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        if (ending_) {
          if (e.type == SDL_MOUSEBUTTONDOWN) endKey_ = true;
        } else if (!scriptActive_) {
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
    if (scriptActive_) return;
    Press(codes);
  }

  void Press(std::span<const std::uint8_t> codes) {
    bool wasEmpty = buffer_.Empty();
    if (!buffer_.Push(codes)) return;  // the buffer is full: lost, as on the old keyboard
    if (recorder_) recorder_->Key(codes, timing_.Entered(clock_.Now(), wasEmpty, waiting_));
  }

  // Mouse and touch, as keys pressed when the game asks for them.
  void FeedPointer(bool waits) {
    if (scriptActive_ || !buffer_.Empty()) return;
    auto codes = pointer_.input().KeysWanted({state_.HoleNo, {state_.AimX, state_.AimY}}, waits);
    if (!codes.empty()) Press(codes);
  }

  void ShowPointerTitle() {
    if (std::string t = pointer_.TitleChange(WallNow()); !t.empty()) screen_.SetTitle(t);
  }

  // Key scripts in the window, by the same rules as in a headless run.
  const host::ScriptKey* NextScriptKey() const {
    for (std::size_t i = next_; i < script_.size(); ++i)
      if (auto* k = std::get_if<host::ScriptKey>(&script_[i])) return k;
    return nullptr;
  }

  void TakeSnaps() {
    while (next_ < script_.size()) {
      auto* s = std::get_if<host::ScriptSnap>(&script_[next_]);
      if (!s) break;
      ++next_;
      std::string why;
      if (!WritePng(s->path, gfx_, &why)) std::cerr << "minibana: cannot write the snapshot " << s->path << ": " << why << "\n";
    }
  }

  std::optional<GameDuration> ScriptDueWall() const {
    if (!scriptActive_ || !buffer_.Empty()) return std::nullopt;
    const host::ScriptKey* k = NextScriptKey();
    if (!k) return std::nullopt;
    if (k->afterMs) return clock_.WallAt(lastRead_ + std::chrono::milliseconds(*k->afterMs));
    return waitStart_ + kDemoPause;
  }

  void FeedScript(bool waiting) {
    if (!scriptActive_) return;
    if (waiting) TakeSnaps();
    if (!buffer_.Empty()) return;
    const host::ScriptKey* k = NextScriptKey();
    if (!k) {
      TakeSnaps();
      scriptActive_ = false;
      std::cerr << "minibana: the key script has ended; the keyboard is yours\n";
      return;
    }
    bool due = k->afterMs ? clock_.Now() >= lastRead_ + std::chrono::milliseconds(*k->afterMs)
                          : waiting && WallNow() >= waitStart_ + kDemoPause;
    if (!due) return;
    TakeSnaps();
    const auto& key = std::get<host::ScriptKey>(script_[next_++]);
    Press(key.codes);
  }

  // Frames.
  bool Dirty() const { return gfx_.Generation() != presentedGeneration_ || redraw_; }

  void EnsureWindow() {
    if (screen_.IsOpen()) return;
    if (!videoUp_) {
      const char* kNoDisplay = "; without a display the game plays with --headless";
      int up;
      {
        QuietStandardError quiet;
        up = SDL_InitSubSystem(SDL_INIT_VIDEO);
      }
      if (up != 0)
        throw DesktopError(std::string("cannot open a window (") + SDL_GetError() + ")" + kNoDisplay);
      videoUp_ = true;
      // SDL falls back to windows that no one can see; a player who did not
      // ask for them by SDL_VIDEODRIVER would wait for a game that never shows.
      std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
      const char* asked = std::getenv("SDL_VIDEODRIVER");
      if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        throw DesktopError("cannot open a window: no display found" + std::string(kNoDisplay));
      if (driver == "x11") KeepXErrorsHarmless();
    }
    screen_.Open();
    SDL_StartTextInput();
    frameTime_ = std::chrono::microseconds(screen_.FramePeriodUs());
    nextFrame_ = WallNow();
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

  void Screenshot() {
    std::string path = ScreenshotPath();
    std::string why;
    if (!WritePng(path, gfx_, &why)) {
      std::cerr << "minibana: cannot write the screenshot " << path << ": " << why << "\n";
      return;
    }
    std::cout << "minibana: screenshot " << path << std::endl;
    if (recorder_) recorder_->Comment("screenshot " + path);
  }

  // The closing picture stays until a key or the window's close.
  void ShowClosingPicture() {
    ending_ = true;
    nextFrame_ = WallNow();
    for (;;) {
      Pump();
      if (endKey_ || stop_) return;
      ShowIfDue();
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(kLongestSleep / 1ms)) == 1) Handle(e);
      if (endKey_ || stop_) return;
    }
  }

  const RunOptions& options_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  Graphics gfx_;
  RealtimeClock clock_;
  SdlSpeaker speaker_;
  FileRecordFile scoreFile_;
  StdioConsole console_;
  EventSink noEvents_;
  std::optional<LiveLog> log_;
  game::GameState state_;
  Screen screen_;
  bool videoUp_ = false;

  TypeAhead buffer_;
  WindowPointer pointer_;
  KeyTiming timing_;
  std::optional<KeyRecorder> recorder_;
  bool waiting_ = false;
  bool swallowText_ = false;
  bool ending_ = false, endKey_ = false;
  // Why the run is to end from outside the game (window closed, signal).
  const char* stop_ = nullptr;
  GameDuration lastPump_{};
  GameDuration waitStart_{};
  GameDuration lastRead_{};

  host::KeyScript script_;
  std::size_t next_ = 0;
  bool scriptActive_;

  std::uint64_t baseGeneration_ = 0, presentedGeneration_ = 0;
  bool redraw_ = false;
  GameDuration frameTime_ = std::chrono::microseconds(16667);
  GameDuration nextFrame_{};
};

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    errno = EISDIR;
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace

int RunDesktop(const RunOptions& o, const headless::GameMain& game) {
  host::KeyScript script;
  if (!o.keysPath.empty()) {
    std::optional<std::string> text;
    if (o.keysPath == "-") {
      std::ostringstream all;
      all << std::cin.rdbuf();
      text = std::move(all).str();
    } else {
      text = ReadFile(o.keysPath);
    }
    if (!text) {
      std::cerr << "minibana: cannot read the key script " << o.keysPath << ": " << std::strerror(errno) << "\n";
      return kExitUsage;
    }
    try {
      script = host::ParseKeyScript(*text);
    } catch (const host::KeyScriptError& e) {
      std::cerr << "minibana: " << o.keysPath << ":" << e.line() << ": " << e.what() << "\n";
      return kExitUsage;
    }
  }
  std::ofstream record, log;
  if (!o.recordPath.empty()) {
    record.open(o.recordPath, std::ios::binary | std::ios::trunc);
    if (!record) {
      std::cerr << "minibana: cannot write the recording " << o.recordPath << ": " << std::strerror(errno) << "\n";
      return kExitFailure;
    }
  }
  if (!o.logPath.empty()) {
    log.open(o.logPath, std::ios::binary | std::ios::trunc);
    if (!log) {
      std::cerr << "minibana: cannot write the log " << o.logPath << ": " << std::strerror(errno) << "\n";
      return kExitFailure;
    }
  }

  SignalGuard signals;
  SdlLibrary sdl;
  try {
    Desktop desktop(o, std::move(script), record.is_open() ? &record : nullptr, log.is_open() ? &log : nullptr);
    return desktop.Run(game);
  } catch (const std::exception& e) {
    std::cerr << "minibana: " << e.what() << "\n";
    return kExitFailure;
  }
}

}  // namespace platform::sdl
