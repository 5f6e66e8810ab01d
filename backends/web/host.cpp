// The web host: slices, timers and animation frames around the game's run
// (see host.h).
#include "backends/web/host.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "backends/web/keys.h"
#include "host/player/moment.h"
#include "host/player/pointer.h"

extern "C" {
void mb_js_log(const char* line);
void mb_js_snap(const char* name, const std::uint8_t* rgba);
void mb_js_message(const char* text);
void mb_js_error(const char* text);
void mb_js_phase(int moment, int phase);
void mb_js_card(const char* json, int fresh);
void mb_js_practice_over(int holed, int strokes);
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

// What the page hears once the game is over, in place of the game's phase:
// one past the last of them. Its closing picture stays until a key or a tap
// starts a new game.
constexpr int kGameOver = static_cast<int>(platform::Phase::kClosing) + 1;

GameDuration Wall() {
  return std::chrono::duration_cast<GameDuration>(std::chrono::duration<double, std::milli>(emscripten_performance_now()));
}

void Snap(const std::string& name, const platform::Graphics& gfx) {
  const auto rgba = CanvasScreen::RgbaBuffer();
  CanvasScreen::ToRgba(gfx, rgba.get());
  mb_js_snap(name.c_str(), rgba.get());
}

host::CheckedCourse& Played() {
  static host::CheckedCourse course = host::BuiltInChecked();
  return course;
}

// The way the page last asked for the picture to be shown (mb_start's
// `aspect`), which a hole played alone keeps.
bool& LastAspect() {
  static bool aspect = true;
  return aspect;
}

// A hole played alone runs as a game does, to its end.
platform::Task<int> PracticeRun(game::GameState& s, platform::Platform& p, int hole) {
  co_await game::PlayOneHole(s, p, hole);
  co_return 0;
}

std::unique_ptr<Host>& Current() {
  static std::unique_ptr<Host> current;
  return current;
}

// A key script that cannot be played: said on the page and on the console.
void Refuse(const std::string& text) {
  mb_js_message(text.c_str());
  mb_js_error(text.c_str());
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
  Host* h = Playing();
  if (!h) return EM_FALSE;
  KeyPress k = TranslateDomKey({e->key, e->code, e->ctrlKey != 0, e->altKey != 0, e->shiftKey != 0, e->metaKey != 0});
  if (k.use == KeyPress::kBrowser) return EM_FALSE;
  if (k.breaks) h->LiveBreak();
  else if (!k.codes.empty()) h->LiveKey(k.codes);
  return EM_TRUE;  // the browser's own reaction (scrolling, going back) is not wanted
}

}  // namespace

void ConsoleLog::Players(const std::vector<std::string>& names) { mb_js_log(host::PlayersLine(names).c_str()); }
void ConsoleLog::Stroke(const platform::StrokeEvent& e) { mb_js_log(host::StrokeLine(e).c_str()); }
void ConsoleLog::Round(const platform::RoundEvent& e) { mb_js_log(host::RoundLine(e).c_str()); }
void ConsoleLog::End(std::string_view reason) { mb_js_log(host::EndLine(reason, std::nullopt).c_str()); }

static host::Language& PageLanguage() {
  static host::Language language = host::Language::kEnglish;
  return language;
}

void SetLanguage(host::Language language) { PageLanguage() = language; }

void Host::TellCard() {
  const bool fresh = card_.TakeNote(PageLanguage()).has_value();
  mb_js_card(host::ScorecardJson(card_, PageLanguage()).c_str(), fresh ? 1 : 0);
}

void PageConsole::Message(std::string_view cp437) { mb_js_message(std::string(cp437).c_str()); }

const host::CheckedCourse& PlayedCourse() { return Played(); }

std::string SetCourse(std::optional<std::string_view> file) {
  if (!file) {
    Played() = host::BuiltInChecked();
    return {};
  }
  host::CourseProblems problems;
  if (auto course = host::ReadCourse(*file, problems)) {
    Played() = std::move(*course);
    return {};
  }
  std::string answer = host::FormatCourseProblems("course", problems);
  if (!answer.empty() && answer.back() == '\n') answer.pop_back();
  return answer;
}

std::variant<host::Players, std::string> PagePlayers(const char* text) {
  const std::string_view names = text ? text : "";
  if (names.find_first_not_of(" \t") == std::string_view::npos) return host::Players{};
  auto read = host::ReadPlayers(names);
  // One name plays the game for one as it is without any (its board asks
  // for the name afresh).
  if (auto* one = std::get_if<host::Players>(&read); one && !one->Several()) return host::Players{};
  return read;
}

std::string StartPractice(std::optional<std::string_view> file, int hole) {
  std::unique_ptr<Host>& current = Current();
  if (!file) {
    current.reset();
    return {};
  }
  host::CourseProblems problems;
  std::optional<host::CheckedCourse> course = host::ReadCourse(*file, problems);
  if (course && (hole < 1 || hole > course::kHoleCount)) problems.push_back({1, "there is no hole " + std::to_string(hole)});
  if (!course || hole < 1 || hole > course::kHoleCount) {
    std::string answer = host::FormatCourseProblems("course", problems);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
  }
  Host::Practice practice{std::move(*course), hole};
  current.reset();
  current = std::make_unique<Host>(std::move(practice), LastAspect());
  current->Start();
  emscripten_set_keydown_callback("#screen", nullptr, EM_FALSE, &OnKeyDown);
  return {};
}

bool StartGame(const char* script, bool fast, bool aspect, const char* players) {
  LastAspect() = aspect;
  auto asked = PagePlayers(players);
  if (auto* why = std::get_if<std::string>(&asked)) {
    Refuse("minibana: the players: " + *why);
    return false;
  }
  host::KeyScript parsed;
  if (script) {
    if (std::strlen(script) > host::kMaxScriptBytes) {
      Refuse("minibana: the key script is longer than 16 MiB, far longer than a game could use");
      return false;
    }
    const host::CheckedCourse& course = PlayedCourse();
    std::optional<host::ScriptFault> fault;
    std::optional<host::KeyScript> checked = host::ScriptForCourse(script, course.hash, course.course->Name(), fault);
    if (!checked) {
      Refuse("minibana: the key script, line " + std::to_string(fault->line) + ": " + fault->what);
      return false;
    }
    parsed = std::move(*checked);
    // A script played by several (a recording of theirs) plays for them, as
    // headless plays it.
    if (auto named = host::ScriptPlayersOf(script)) {
      asked = host::ReadPlayers(named->names);
      if (auto* why = std::get_if<std::string>(&asked)) {
        Refuse("minibana: the key script, line " + std::to_string(named->line) + ": " + *why);
        return false;
      }
    }
  }
  std::unique_ptr<Host>& current = Current();
  current.reset();
  current = std::make_unique<Host>(std::move(parsed), script != nullptr, fast, aspect,
                                   std::get<host::Players>(std::move(asked)));
  current->Start();
  // After the first frame: no key can come before this call returns, and the
  // browser's first look-ups of the canvas cost the first frame some 10 ms
  // on a slow processor.
  emscripten_set_keydown_callback("#screen", nullptr, EM_FALSE, &OnKeyDown);
  return true;
}

Host* Playing() { return Current().get(); }

Host::Game::Game(host::RealtimeClock& clock, host::RealtimeClock::Host& wall, const host::CheckedCourse& played)
    : course(played.course), keys(clock, wall, state), scoreFile(played.scoreFile) {
  state.Course = course.get();
}

Host::Host(host::KeyScript script, bool scripted, bool fast, bool aspect, host::Players players)
    : screen_(aspect),
      speaker_(*this),
      script_(std::move(script)),
      players_(std::move(players)),
      scripted_(scripted),
      fast_(fast && scripted) {}

Host::Host(Practice practice, bool aspect)
    : screen_(aspect), speaker_(*this), practice_(std::move(practice)), scripted_(false), fast_(false) {}

void Host::Start() {
  run_.reset();
  game_.reset();
  ShowPhase(platform::Phase::kStart);
  wallBase_ = Wall();
  realtime_.emplace(*this);
  gameClock_.reset();
  scriptKeyboard_.reset();
  game_.emplace(*realtime_, *this, practice_ ? practice_->course : PlayedCourse());
  game_->state.Players = players_.cp437;
  card_ = host::Scorecard(game_->course->Name());
  TellCard();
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
      platform::Platform{game_->gfx, Keys(), *this, speaker_, game_->scoreFile, console_, events_});
  if (practice_) run_.emplace(PracticeRun(game_->state, *game_->platform, practice_->hole));
  else run_.emplace(game::RunGame(game_->state, *game_->platform));
  ended_ = false;
  Continue();
}

void Host::NewGame(host::Players players) {
  players_ = std::move(players);
  if (scripted_) ScriptEnded("quit");
  Start();
}

// Runs the game until it waits for something that is not ready yet.
void Host::Continue() {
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

void Host::LiveKey(std::span<const std::uint8_t> codes) {
  if (ended_) {
    // A key on the closing picture starts a new game (a hole played alone
    // leaves that to the page).
    if (!practice_) Start();
    return;
  }
  Keys().Type(codes);
  Wake();
}

void Host::LiveBreak() {
  if (ended_) {
    if (!practice_) Start();
    return;
  }
  Keys().Break();
  Wake();
}

void Host::Pointer(int kind, double x, double y, double reach) {
  if (ended_) {
    if (kind == 0 && !practice_) Start();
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

void Host::Act() {
  if (ended_) {
    if (!practice_) Start();
    return;
  }
  if (scripted_) return;
  Keys().pointer().Act();
  Wake();
}

int Host::Esc() {
  if (ended_ || scripted_) return 0;
  auto answer = Keys().pointer().Esc(WallNow());
  Wake();
  return static_cast<int>(answer);
}

int Host::PadButton(host::PadButton b, bool down) {
  if (ended_) {
    if (down && !practice_) Start();
    return 0;
  }
  if (scripted_) return 0;  // the script plays
  const auto answer = Keys().Pad(b, down);
  Wake();
  return static_cast<int>(answer);
}

void Host::PadStick(double x, double y) {
  if (ended_ || scripted_) return;
  Keys().PadStick(static_cast<float>(x), static_cast<float>(y));
  Wake();
}

void Host::PadGone() {
  if (game_) Keys().PadGone();
}

bool Host::Idle() const { return game_ && game_->keys.Waiting() && !game_->keys.HasKey() && !ended_; }

void Host::SnapNow(const std::string& name) {
  if (game_) Snap(name, game_->gfx);
}

void Host::Resized() {
  redraw_ = true;
  RequestFrame();
}

GameDuration Host::Now() const { return fastActive() ? gameClock_->Now() : realtime_->Now(); }

bool Host::Advance(GameDuration step) {
  if (fastActive()) return gameClock_->Advance(step) && !SliceOver();
  return realtime_->Advance(step);
}

GameDuration Host::WallNow() { return Wall() - wallBase_; }

bool Host::SliceOver() const { return Wall() - sliceStart_ >= kSlice; }

// The game waits for a key: true when one is there now.
bool Host::KeysAtWait() {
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
void Host::Wake() {
  if (!Keys().Waiting()) return;
  if (Keys().AtWait()) {
    Continue();
  } else if (auto due = Keys().DueAt()) {
    SetTimer(*due);
  }
}

// The page hears each new phase with its moment (host/player/moment.h),
// which says what a click or the big button does now.
void Host::ShowPhase(platform::Phase phase) {
  if (phase == toldPhase_) return;
  toldPhase_ = phase;
  events_.Phase(phase);
  mb_js_phase(static_cast<int>(host::MomentOf(phase)), static_cast<int>(phase));
}

// The script is used up: the end line as the headless runner writes it,
// and the keyboard and real time are the player's from here on.
void Host::ScriptEnded(std::string_view reason) {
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

void Host::Finish() {
  // A script that the game outlived ends with the game, as headless.
  if (scripted_) ScriptEnded("quit");
  ended_ = true;
  speaker_.NoSound();
  run_.reset();
  toldPhase_.reset();
  if (practice_) {
    // The hole stays on the picture; the page goes back to its editor.
    const int hole = practice_->hole;
    mb_js_practice_over(game_->state.HoleNo == hole ? 1 : 0, card_.Strokes()[static_cast<std::size_t>(hole - 1)]);
    return;
  }
  mb_js_phase(static_cast<int>(host::Moment::kOther), kGameOver);
}

// Timers: one at a time, at a wall time.
void Host::SetTimer(GameDuration wall) {
  CancelTimer();
  const double ms = std::max(0.0, std::chrono::duration<double, std::milli>(wall - WallNow()).count());
  timer_ = emscripten_set_timeout(&Host::OnTimer, ms, this);
}

void Host::CancelTimer() {
  if (timer_) emscripten_clear_timeout(timer_);
  timer_ = 0;
}

void Host::OnTimer(void* self) {
  auto* h = static_cast<Host*>(self);
  h->timer_ = 0;
  if (h->game_ && h->Keys().Waiting()) {
    // A scripted key falls due while the game waits.
    if (!h->Keys().AtWait()) {
      if (auto due = h->Keys().DueAt()) h->SetTimer(*due);
      return;
    }
  }
  h->Continue();
}

// Frames.
void Host::RequestFrame() {
  if (frameRequested_ || !game_) return;
  if (game_->gfx.Generation() == presented_ && !redraw_) return;
  if (!screen_.HasFrame()) {
    // The first picture goes up at once: the page has shown nothing yet,
    // and the browser's first animation frame can be a while coming.
    OnFrame(0, this);
    return;
  }
  frameRequested_ = true;
  emscripten_request_animation_frame(&Host::OnFrame, this);
}

EM_BOOL Host::OnFrame(double, void* self) {
  auto* h = static_cast<Host*>(self);
  h->frameRequested_ = false;
  if (!h->game_) return EM_FALSE;
  const auto& gfx = h->game_->gfx;
  if (gfx.Generation() != h->presented_) {
    h->screen_.Present(gfx);
    h->presented_ = gfx.Generation();
  } else if (h->redraw_) {
    h->screen_.Redraw();
  }
  h->redraw_ = false;
  return EM_FALSE;
}

}  // namespace web
