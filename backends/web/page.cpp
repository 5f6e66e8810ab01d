// The browser back end: the game as a WebAssembly module in a page. A
// browser's main thread must never block, so the game runs in slices: a key
// event, a timer or the page resumes it, it runs until it waits, and control
// goes back to the browser. While the game waits for a key nothing runs at all
// until a key comes; while it waits for game time a timer is set for the
// moment its wall time falls due; frames are shown at the browser's animation
// frames, and only when the picture changed.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/course_files/course_file.h"
#include "host/picture/icon.h"
#include "backends/web/keys.h"
#include "backends/web/screen.h"
#include "backends/web/speaker.h"
#include "backends/web/storage.h"
#include "game/game.h"
#include "game/state.h"
#include "host/time/game_clock.h"
#include "host/script/key_script.h"
#include "host/player/player_keyboard.h"
#include "host/player/pointer.h"
#include "host/scores/score_preview.h"
#include "host/time/realtime_clock.h"
#include "host/script/script_keyboard.h"
#include "host/log/event_log.h"
#include "host/player/gamepad.h"
#include "platform/platform.h"

extern "C" {
void mb_js_log(const char* line);
void mb_js_snap(const char* name, const std::uint8_t* rgba);
void mb_js_message(const char* text);
void mb_js_error(const char* text);
void mb_js_phase(int phase, int told);
}

namespace web {
namespace {

using namespace std::chrono_literals;
using platform::GameDuration;
using platform::Wait;

// The longest stretch the game runs before the browser gets control back,
// so that frames, sound and input keep flowing while it works flat out.
constexpr GameDuration kSlice = 8ms;
// Browser timers are no finer than this: a wait shorter than it runs ahead
// of the wall clock instead, and the next longer one makes up for it.
constexpr GameDuration kTimerGrain = 4ms;

GameDuration Wall() {
  return std::chrono::duration_cast<GameDuration>(std::chrono::duration<double, std::milli>(emscripten_performance_now()));
}

// Event lines on the console, exactly as the headless runner writes them.
class ConsoleLog : public platform::EventSink {
 public:
  void Stroke(const platform::StrokeEvent& e) override { mb_js_log(host::StrokeLine(e).c_str()); }
  void Round(int total, bool qualified) override { mb_js_log(host::RoundLine(total, qualified).c_str()); }
  void End(std::string_view reason) { mb_js_log(host::EndLine(reason, std::nullopt).c_str()); }
};

void Snap(const std::string& name, const platform::Graphics& gfx) {
  const auto rgba = CanvasScreen::RgbaBuffer();
  CanvasScreen::ToRgba(gfx, rgba.get());
  mb_js_snap(name.c_str(), rgba.get());
}

// The console of a page: its one message (the score file could not be had)
// goes to the page's message line.
class PageConsole : public platform::Console {
 public:
  void Message(std::string_view cp437) override { mb_js_message(std::string(cp437).c_str()); }
};

// The page's phase numbers, as site/page.js reads them: 0 other, 1 aim,
// 2 a gauge, 3 the name, 4 the board.
int PagePhase(platform::Phase phase) {
  switch (phase) {
    case platform::Phase::kAim: return 1;
    case platform::Phase::kSpeed:
    case platform::Phase::kSpin: return 2;
    case platform::Phase::kName: return 3;
    case platform::Phase::kBoard: return 4;
    default: return 0;
  }
}

// What the page hears once the game is over: its closing picture stays
// until a key or a tap starts a new one (the told phases are 0 to 7).
constexpr int kGameOver = 8;

// The course the next game plays (mb_course); the built-in one until the
// page sets another.
host::CheckedCourse& PlayedCourse() {
  static host::CheckedCourse course = host::BuiltInChecked();
  return course;
}

class Page final : public platform::Clock, public host::RealtimeClock::Host {
 public:
  Page(host::KeyScript script, bool scripted, bool fast, bool aspect)
      : screen_(aspect), speaker_(*this), script_(std::move(script)), scripted_(scripted), fast_(fast && scripted) {}

  void Start() {
    run_.reset();
    game_.reset();
    ShowPhase(platform::Phase::kStart);
    wallBase_ = Wall();
    realtime_.emplace(*this);
    gameClock_.reset();
    scriptKeyboard_.reset();
    game_.emplace(*realtime_, *this, PlayedCourse());
    Keys().handOver = [this] { return SliceOver(); };
    Keys().bufferFull = [this] { speaker_.Beep(); };
    const auto snap = [this](const std::string& name) { return Snap(name, game_->gfx), true; };
    if (fast_ && scripted_) {
      // On game time, by the headless runner's rules, until the script is
      // used up; the player's real time from then on.
      gameClock_.emplace();
      speaker_.Hold(true);  // a demo at fast pace is not heard
      scriptKeyboard_.emplace(std::move(script_), *gameClock_, snap);
      Keys().Delegate(&*scriptKeyboard_);
    } else if (scripted_) {
      // At the player's pace, as in the window.
      Keys().Play(std::move(script_), snap, [this](const char* why) { ScriptEnded(why); });
    }
    // The game holds on to its platform for as long as it runs.
    game_->platform.emplace(
        platform::Platform{game_->gfx, Keys(), *this, speaker_, game_->scoreFile, console_, log_});
    run_.emplace(game::RunGame(game_->state, *game_->platform));
    ended_ = false;
    Continue();
  }

  // Runs the game until it waits for something that is not ready yet.
  void Continue() {
    CancelTimer();
    if (!run_ || ended_) return;
    sliceStart_ = Wall();
    for (;;) {
      Wait w = run_->Resume();
      if (w.kind == Wait::Kind::kEnded) {
        Finish();
        break;
      }
      ShowPhase(w.phase);
      if (w.kind == Wait::Kind::kKey) {
        if (KeysAtWait()) continue;
        if (auto due = Keys().DueAt()) SetTimer(*due);
        break;
      }
      if (w.kind == Wait::Kind::kTime && !fastActive()) {
        const GameDuration due = realtime_->WallAt(w.until);
        const GameDuration now = WallNow();
        if (due - now < kTimerGrain && !SliceOver()) continue;
        SetTimer(due);
        break;
      }
      // The game ran for its slice (kHost, or game time at fast pace): the
      // browser's turn, then on at once.
      if (SliceOver()) {
        SetTimer(WallNow());
        break;
      }
    }
    RequestFrame();
  }

  // A key from the page (already the game's codes).
  void LiveKey(std::span<const std::uint8_t> codes) {
    if (ended_) {
      // A key on the closing picture starts a new game.
      Start();
      return;
    }
    Keys().Type(codes);
    Wake();
  }

  // Ctrl+Break from the page.
  void LiveBreak() {
    if (ended_) {
      Start();
      return;
    }
    Keys().Break();
    Wake();
  }

  // The pointer on the canvas, in canvas pixels: 0 down, 1 moved while
  // held, 2 up; `reach` is a finger's half-width in canvas pixels, 0 for a
  // mouse. A tap on the closing picture starts a new game.
  void Pointer(int kind, double x, double y, double reach) {
    if (ended_) {
      if (kind == 0) Start();
      return;
    }
    if (scripted_) return;  // the script plays
    const auto& layout = screen_.LastLayout();
    const host::Point p = host::ScreenPixelAt(layout, x, y);
    auto& pointer = Keys().pointer();
    if (kind == 0) {
      const double perPixel = layout.dest.w > 0 ? static_cast<double>(layout.dest.w) / platform::kScreenWidth : 1.0;
      pointer.Down(p, reach > 0 ? std::max(1, static_cast<int>(std::lround(reach / perPixel))) : 0);
    }
    else if (kind == 1) pointer.Move(p);
    else pointer.Up(p);
    Wake();
  }

  // The page's big button: strikes, stops a gauge, goes on from the board.
  void Act() {
    if (ended_) {
      Start();
      return;
    }
    if (scripted_) return;
    Keys().pointer().Act();
    Wake();
  }

  // The Esc button: 0 ignored (Esc means nothing now), 1 asking for a
  // second press, 2 Esc sent.
  int Esc() {
    if (ended_ || scripted_) return 0;
    auto answer = Keys().pointer().Esc(WallNow());
    Wake();
    return static_cast<int>(answer);
  }
  bool EscAsking() { return game_ && Keys().pointer().EscAsking(WallNow()); }

  // A gamepad's button (host/player/gamepad.h) pressed or let go; B answers as the
  // Esc button does. A button on the closing picture starts a new game.
  int PadButton(host::PadButton b, bool down) {
    if (ended_) {
      if (down) Start();
      return 0;
    }
    if (scripted_) return 0;  // the script plays
    const auto answer = Keys().Pad(b, down);
    Wake();
    return static_cast<int>(answer);
  }
  // Its left stick, each axis from -1 to 1, y down.
  void PadStick(double x, double y) {
    if (ended_ || scripted_) return;
    Keys().PadStick(static_cast<float>(x), static_cast<float>(y));
    Wake();
  }
  void PadGone() {
    if (game_) Keys().PadGone();
  }
  int Phase() const { return shownPhase_; }

  bool Idle() const { return game_ && game_->keys.Waiting() && !game_->keys.HasKey() && !ended_; }
  bool Ended() const { return ended_; }

  void SnapNow(const std::string& name) {
    if (game_) Snap(name, game_->gfx);
  }

  void Resized() {
    redraw_ = true;
    RequestFrame();
  }

  float* SoundOpen(int rate, int block) { return speaker_.Open(rate, block); }
  void SoundRender(int samples) { speaker_.Render(samples); }

  // Clock: game time of the script at fast pace, the player's real time
  // otherwise.
  GameDuration Now() const override { return fastActive() ? gameClock_->Now() : realtime_->Now(); }
  bool Advance(GameDuration step) override {
    if (fastActive()) return gameClock_->Advance(step) && !SliceOver();
    return realtime_->Advance(step);
  }

  // RealtimeClock::Host: the page's wall clock.
  GameDuration WallNow() override { return Wall() - wallBase_; }
  bool Rest(GameDuration) override { return false; }
  bool Busy() override { return !SliceOver(); }

 private:
  // What one game needs of its own; a new game after the closing picture
  // starts from a fresh one.
  struct Game {
    Game(host::RealtimeClock& clock, host::RealtimeClock::Host& wall,
         const host::CheckedCourse& played)
        : course(played.course), keys(clock, wall, state), scoreFile(played.scoreFile) {
      state.Course = course.get();
    }
    // Kept for as long as the game plays it, whatever the page sets next.
    std::shared_ptr<const course::Course> course;
    platform::Graphics gfx;
    game::GameState state;
    host::PlayerKeyboard keys;
    BrowserRecordFile scoreFile;
    std::optional<platform::Platform> platform;
  };

  host::PlayerKeyboard& Keys() { return game_->keys; }
  bool fastActive() const { return scriptKeyboard_.has_value(); }
  bool SliceOver() const { return Wall() - sliceStart_ >= kSlice; }

  // The game waits for a key: true when one is there now.
  bool KeysAtWait() {
    if (fastActive()) {
      if (scriptKeyboard_->Feed()) return true;
      if (scriptKeyboard_->StopReason() != std::string_view(host::stop::kKeysExhausted)) {
        mb_js_error((std::string("minibana: the key script stopped: ") + scriptKeyboard_->StopReason()).c_str());
      }
      ScriptEnded(scriptKeyboard_->StopReason());
    }
    return Keys().AtWait();
  }

  // Keys the player typed or the pointer or the pad wants go in at once
  // while the game waits; a step the pad has due later wakes it then.
  void Wake() {
    if (!Keys().Waiting()) return;
    if (Keys().AtWait()) {
      Continue();
    } else if (auto due = Keys().DueAt()) {
      SetTimer(*due);
    }
  }

  void ShowPhase(platform::Phase phase) {
    if (phase == toldPhase_) return;
    toldPhase_ = phase;
    shownPhase_ = PagePhase(phase);
    mb_js_phase(shownPhase_, static_cast<int>(phase));
  }

  // The script is used up: the end line as the headless runner writes it,
  // and the keyboard and real time are the player's from here on.
  void ScriptEnded(std::string_view reason) {
    log_.End(reason);
    if (fastActive()) {
      Keys().Delegate(nullptr);
      realtime_->StartAt(gameClock_->Now());
      scriptKeyboard_.reset();
      gameClock_.reset();
      speaker_.Hold(false);
    }
    scripted_ = false;
  }

  void Finish() {
    // A script that the game outlived ends with the game, as headless.
    if (scripted_) ScriptEnded("quit");
    ended_ = true;
    speaker_.NoSound();
    run_.reset();
    toldPhase_.reset();
    shownPhase_ = 0;
    mb_js_phase(0, kGameOver);
  }

  // Timers: one at a time, at a wall time.
  void SetTimer(GameDuration wall) {
    CancelTimer();
    const double ms = std::max(0.0, std::chrono::duration<double, std::milli>(wall - WallNow()).count());
    timer_ = emscripten_set_timeout(&Page::OnTimer, ms, this);
  }
  void CancelTimer() {
    if (timer_) emscripten_clear_timeout(timer_);
    timer_ = 0;
  }
  static void OnTimer(void* self) {
    auto* page = static_cast<Page*>(self);
    page->timer_ = 0;
    if (page->game_ && page->Keys().Waiting()) {
      // A scripted key falls due while the game waits.
      if (!page->Keys().AtWait()) {
        if (auto due = page->Keys().DueAt()) page->SetTimer(*due);
        return;
      }
    }
    page->Continue();
  }

  // Frames.
  void RequestFrame() {
    if (frameRequested_ || !game_) return;
    if (game_->gfx.Generation() == presented_ && !redraw_) return;
    if (!screen_.HasFrame()) {
      // The first picture goes up at once: the page has shown nothing yet,
      // and the browser's first animation frame can be a while coming.
      OnFrame(0, this);
      return;
    }
    frameRequested_ = true;
    emscripten_request_animation_frame(&Page::OnFrame, this);
  }
  static EM_BOOL OnFrame(double, void* self) {
    auto* page = static_cast<Page*>(self);
    page->frameRequested_ = false;
    if (!page->game_) return EM_FALSE;
    const auto& gfx = page->game_->gfx;
    if (gfx.Generation() != page->presented_) {
      page->screen_.Present(gfx);
      page->presented_ = gfx.Generation();
    } else if (page->redraw_) {
      page->screen_.Redraw();
    }
    page->redraw_ = false;
    return EM_FALSE;
  }

  CanvasScreen screen_;
  BrowserSpeaker speaker_;
  PageConsole console_;
  ConsoleLog log_;
  std::optional<host::RealtimeClock> realtime_;
  std::optional<Game> game_;
  std::optional<platform::GameRun> run_;
  bool ended_ = false;

  std::optional<host::GameClock> gameClock_;
  std::optional<host::ScriptKeyboard> scriptKeyboard_;
  GameDuration wallBase_{};
  GameDuration sliceStart_{};
  int shownPhase_ = 0;  // as the page was last told
  std::optional<platform::Phase> toldPhase_;  // as the game last told it

  host::KeyScript script_;  // until the game starts
  bool scripted_;  // a script plays; the player's keys wait until it is over
  bool fast_;

  long timer_ = 0;
  bool frameRequested_ = false;
  bool redraw_ = false;
  std::uint64_t presented_ = ~std::uint64_t{0};
};

Page* gPage = nullptr;

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
  if (!gPage) return EM_FALSE;
  KeyPress k = TranslateDomKey({e->key, e->code, e->ctrlKey != 0, e->altKey != 0, e->shiftKey != 0, e->metaKey != 0});
  if (k.use == KeyPress::kBrowser) return EM_FALSE;
  if (k.breaks) gPage->LiveBreak();
  else if (!k.codes.empty()) gPage->LiveKey(k.codes);
  return EM_TRUE;  // the browser's own reaction (scrolling, going back) is not wanted
}

}  // namespace
}  // namespace web

using web::gPage;

extern "C" {

// Starts the game: `script` is a key script's text (null for none), `fast`
// plays it on game time, `aspect` 0 shows square pixels. Returns 0 when the
// script is no key script (the page has said why).
EMSCRIPTEN_KEEPALIVE int mb_start(const char* script, int fast, int aspect) {
  host::KeyScript parsed;
  if (script && std::strlen(script) > host::kMaxScriptBytes) {
    const char* text = "minibana: the key script is longer than 16 MiB, far longer than a game could use";
    mb_js_message(text);
    mb_js_error(text);
    return 0;
  }
  if (script) {
    std::string why;
    int line = 0;
    const auto tag = host::ScriptCourseOf(script);
    const auto& course = web::PlayedCourse();
    if (std::string wrong = host::WrongCourse(tag, course.hash, course.course->Name()); !wrong.empty()) {
      std::string text = "minibana: the key script, line " + std::to_string(tag->line) + ": " + wrong;
      mb_js_message(text.c_str());
      mb_js_error(text.c_str());
      return 0;
    }
    if (!web::ParseScript(script, parsed, why, line)) {
      std::string text = "minibana: the key script, line " + std::to_string(line) + ": " + why;
      mb_js_message(text.c_str());
      mb_js_error(text.c_str());
      return 0;
    }
  }
  delete gPage;
  gPage = new web::Page(std::move(parsed), script != nullptr, fast != 0, aspect != 0);
  gPage->Start();
  // After the first frame: no key can come before this call returns, and the
  // browser's first look-ups of the canvas cost the first frame some 10 ms
  // on a slow processor.
  emscripten_set_keydown_callback("#screen", nullptr, EM_FALSE, &web::OnKeyDown);
  return 1;
}

// Sets the course the next game plays (mb_start, or the new game after a
// closing picture) from a course file's `size` bytes at `bytes` (a file's
// bytes as they are, so that binary data or text that is not UTF-8 is told
// as such), checked as `minibana --check-course` checks it but without the
// shot finder; null sets the built-in course again. Returns "" when the
// course is set, else what is wrong, one "course:LINE: what" a line, and the
// course stays as it was. The text returned lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* mb_course(const char* bytes, int size) {
  static std::string answer;
  answer.clear();
  if (!bytes) {
    web::PlayedCourse() = host::BuiltInChecked();
    return answer.c_str();
  }
  host::CourseProblems problems;
  const std::string_view text(bytes, static_cast<std::size_t>(std::max(size, 0)));
  if (auto course = host::ReadCourse(text, problems)) {
    web::PlayedCourse() = std::move(*course);
  } else {
    answer = host::FormatCourseProblems("course", problems);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
  }
  return answer.c_str();
}

// The course set: its name (UTF-8), its short hash, the name of its score
// file ("GOLF.QO" for the built-in holes, "<slug>-<hash>.QO" for any other;
// the game reads and writes its scores under that name through
// minibanaPage.readScores and writeScores), and its holes as a course file
// without comments (what a shared link needs to hold).
EMSCRIPTEN_KEEPALIVE const char* mb_course_name() { return web::PlayedCourse().course->Name().c_str(); }
EMSCRIPTEN_KEEPALIVE const char* mb_course_hash() { return web::PlayedCourse().hash.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* mb_course_scores() { return web::PlayedCourse().scoreFile.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* mb_course_text() {
  static std::string text;
  text = host::CourseFileText(*web::PlayedCourse().course);
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void mb_resized() {
  if (gPage) gPage->Resized();
}

EMSCRIPTEN_KEEPALIVE void mb_pointer(int kind, double x, double y, double reach) {
  if (gPage) gPage->Pointer(kind, x, y, reach);
}

EMSCRIPTEN_KEEPALIVE void mb_act() {
  if (gPage) gPage->Act();
}

// A score file the player picked, read before it replaces the one in use:
// JSON with its entries and warnings (see host/scores/score_preview.h).
EMSCRIPTEN_KEEPALIVE const char* mb_score_preview(const std::uint8_t* bytes, int size) {
  static std::string json;
  json = host::ScorePreviewJson(
      host::PreviewScores({bytes, static_cast<std::size_t>(std::max(0, size))}));
  return json.c_str();
}

EMSCRIPTEN_KEEPALIVE int mb_esc() { return gPage ? gPage->Esc() : 0; }

EMSCRIPTEN_KEEPALIVE int mb_esc_asking() { return gPage && gPage->EscAsking() ? 1 : 0; }

// A gamepad, as site/gamepad.js reads it: a button pressed (1) or let go
// (0), numbered 0 A, 1 B, 2 Start, 3 up, 4 down, 5 left, 6 right; for B, the
// answer of mb_esc. The left stick, each axis from -1 to 1. The pad gone.
EMSCRIPTEN_KEEPALIVE int mb_pad_button(int button, int down) {
  if (!gPage || button < 0 || button > static_cast<int>(host::PadButton::kRight)) return 0;
  return gPage->PadButton(static_cast<host::PadButton>(button), down != 0);
}

EMSCRIPTEN_KEEPALIVE void mb_pad_stick(double x, double y) {
  if (gPage && std::isfinite(x) && std::isfinite(y)) gPage->PadStick(std::clamp(x, -1.0, 1.0), std::clamp(y, -1.0, 1.0));
}

EMSCRIPTEN_KEEPALIVE void mb_pad_gone() {
  if (gPage) gPage->PadGone();
}

// What the game does, for the page: 0 other, 1 aim, 2 gauge, 3 name, 4 board.
EMSCRIPTEN_KEEPALIVE int mb_phase() { return gPage ? gPage->Phase() : 0; }

// Typed text from the page's own text field (the name, on a touch screen's
// keyboard), as the keys of its characters; 8 and 13 for Backspace and Enter.
EMSCRIPTEN_KEEPALIVE void mb_text(const char* utf8) {
  if (!gPage) return;
  for (std::uint8_t c : host::TypedTextCodes(utf8)) gPage->LiveKey({&c, 1});
}

EMSCRIPTEN_KEEPALIVE void mb_key(int code) {
  if (!gPage || code < 0 || code > 255) return;
  const auto c = static_cast<std::uint8_t>(code);
  gPage->LiveKey({&c, 1});
}

EMSCRIPTEN_KEEPALIVE int mb_idle() { return gPage && gPage->Idle() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int mb_ended() { return gPage && gPage->Ended() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE double mb_game_time() {
  return gPage ? std::chrono::duration<double, std::milli>(gPage->Now()).count() : 0.0;
}

EMSCRIPTEN_KEEPALIVE void mb_snap(const char* name) {
  if (gPage) gPage->SnapNow(name);
}

EMSCRIPTEN_KEEPALIVE float* mb_sound_open(int rate, int block) { return gPage ? gPage->SoundOpen(rate, block) : nullptr; }

EMSCRIPTEN_KEEPALIVE void mb_sound_render(int samples) {
  if (gPage) gPage->SoundRender(samples);
}

// The site's icons, for make_icons.mjs: size x size RGBA, the desktop's
// icon drawn at that size.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* mb_icon(int size) {
  static std::vector<std::uint8_t> rgba;
  if (size < 16 || size > 1024) return nullptr;
  rgba = host::DrawIcon(size);
  return rgba.data();
}

}  // extern "C"
