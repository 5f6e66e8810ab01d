// The web host: the game as a WebAssembly module in the page. The browser's
// main thread must never block, so the game runs in slices: a key event, a
// timer or the page resumes it, it runs until it waits, and control goes back
// to the browser. While the game waits for a key nothing runs at all until a
// key comes; while it waits for game time a timer is set for the moment its
// wall time falls due; frames are shown at the browser's animation frames,
// and only when the picture changed.
//
// What the page calls is in exports.cpp, what the host calls in the page in
// library.js.
#pragma once

#include <emscripten/em_types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "backends/web/screen.h"
#include "backends/web/speaker.h"
#include "backends/web/storage.h"
#include "game/game.h"
#include "game/state.h"
#include "host/course_files/course_file.h"
#include "host/log/event_log.h"
#include "host/player/gamepad.h"
#include "host/player/player_keyboard.h"
#include "host/scores/players.h"
#include "host/script/key_script.h"
#include "host/script/script_keyboard.h"
#include "host/scores/scorecard.h"
#include "host/time/game_clock.h"
#include "host/time/realtime_clock.h"
#include "platform/platform.h"

namespace web {

// Event lines on the console, exactly as the headless runner writes them.
class ConsoleLog : public platform::EventSink {
 public:
  void Players(const std::vector<std::string>& names) override;
  void Stroke(const platform::StrokeEvent& e) override;
  void Round(const platform::RoundEvent& e) override;
  void End(std::string_view reason);
};

// The words around the picture (the card's), in the page's language.
void SetLanguage(host::Language language);

// The console of a page: its one message (the score file could not be had)
// goes to the page's message line.
class PageConsole : public platform::Console {
 public:
  void Message(std::string_view cp437) override;
};

// The course the next game plays (a new game after a closing picture too):
// the built-in one until the page sets another.
const host::CheckedCourse& PlayedCourse();
// Sets it from a course file's bytes, checked as `minibana --check-course`
// checks it but without the shot finder; nothing sets the built-in course
// again. Returns "" when it is set, else what is wrong, one
// "course:LINE: what" a line, and the course stays as it was.
std::string SetCourse(std::optional<std::string_view> file);

// The players the page names (its Players control: "Ann, Bo"), read as
// host::ReadPlayers reads them; null, only spaces or one name is the game
// for one.
// The reason in English when they cannot play.
std::variant<host::Players, std::string> PagePlayers(const char* text);

// One hole alone, for the page's course editor: hole `hole` of a course
// file's text (nine holes, read and checked as any course is; the editor's
// module makes one of a hole with ed_practice) played in the real game, in
// place of any game before it, until the ball drops or Esc gives it up;
// then the page hears how it went (mb_js_practice_over).
// Returns "" when it plays, else what is wrong, one "course:LINE: what" a
// line. Nothing stops the hole being played.
std::string StartPractice(std::optional<std::string_view> file, int hole);

class Host;
// Starts a game on the played course, in place of any before it: `script` is
// a key script's text (null for none), `fast` plays it on game time, `aspect`
// false shows square pixels, `players` the page's (PagePlayers), which a
// script that names its own (`# players:`) plays in place of. False when
// the script or the players cannot play (the page has been told why).
bool StartGame(const char* script, bool fast, bool aspect, const char* players);
// The game StartGame started; null before.
Host* Playing();

class Host final : public platform::Clock, public host::RealtimeClock::Host {
 public:
  Host(host::KeyScript script, bool scripted, bool fast, bool aspect, host::Players players);
  // A hole played alone (StartPractice): its course and number.
  struct Practice {
    host::CheckedCourse course;
    int hole = 1;
  };
  Host(Practice practice, bool aspect);

  // A new game from its start screen (the first, or one after a closing
  // picture), for the host's players.
  void Start();
  // A new game for other players, in place of the one in play (a script
  // still playing ends with it). The page and its sound stay.
  void NewGame(host::Players players);

  // A key from the page (already the game's codes), and Ctrl+Break.
  void LiveKey(std::span<const std::uint8_t> codes);
  void LiveBreak();
  // The pointer on the canvas, in canvas pixels: 0 down, 1 moved while
  // held, 2 up; `reach` is a finger's half-width in canvas pixels, 0 for a
  // mouse. A tap on the closing picture starts a new game.
  void Pointer(int kind, double x, double y, double reach);
  // The page's big button: strikes, stops a gauge, goes on from the board.
  void Act();
  // The Esc button: 0 ignored (Esc means nothing now), 1 asking for a
  // second press, 2 Esc sent.
  int Esc();
  // A gamepad's button (host/player/gamepad.h) pressed or let go; B answers
  // as the Esc button does. A button on the closing picture starts a new game.
  int PadButton(host::PadButton b, bool down);
  // Its left stick, each axis from -1 to 1, y down.
  void PadStick(double x, double y);
  void PadGone();

  // The game waits for a key with none to read.
  bool Idle() const;
  // The game is over; its closing picture stays until a key or a tap.
  bool Ended() const { return ended_; }
  // The screen as it stands, logged as a script's snap: is.
  void SnapNow(const std::string& name);
  // The canvas changed its size.
  void Resized();
  float* SoundOpen(int rate, int block) { return speaker_.Open(rate, block); }
  void SoundRender(int samples) { speaker_.Render(samples); }

  // Clock: game time of the script at fast pace, the player's real time
  // otherwise.
  platform::GameDuration Now() const override;
  bool Advance(platform::GameDuration step) override;

  // RealtimeClock::Host: the page's wall clock.
  platform::GameDuration WallNow() override;
  bool Rest(platform::GameDuration) override { return false; }
  bool Busy() override { return !SliceOver(); }

 private:
  // What one game needs of its own; a new game after the closing picture
  // starts from a fresh one.
  struct Game {
    Game(host::RealtimeClock& clock, host::RealtimeClock::Host& wall, const host::CheckedCourse& played);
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
  bool SliceOver() const;

  void Continue();
  bool KeysAtWait();
  void Wake();
  void ShowPhase(platform::Phase phase);
  void TellCard();
  void ScriptEnded(std::string_view reason);
  void Finish();
  void SetTimer(platform::GameDuration wall);
  void CancelTimer();
  static void OnTimer(void* self);
  void RequestFrame();
  static EM_BOOL OnFrame(double, void* self);

  CanvasScreen screen_;
  BrowserSpeaker speaker_;
  PageConsole console_;
  ConsoleLog log_;
  // The game's events go to the log and to the round's card beside the
  // picture; the page hears of every change of the card (mb_js_card), with
  // the card's new word when there is one.
  host::Scorecard card_;
  host::CardEvents events_{log_, card_, [this] { TellCard(); }};
  std::optional<host::RealtimeClock> realtime_;
  std::optional<Game> game_;
  std::optional<platform::GameRun> run_;
  bool ended_ = false;

  std::optional<host::GameClock> gameClock_;
  std::optional<host::ScriptKeyboard> scriptKeyboard_;
  platform::GameDuration wallBase_{};
  platform::GameDuration sliceStart_{};
  std::optional<platform::Phase> toldPhase_;  // as the game last told it

  host::KeyScript script_;  // until the game starts
  host::Players players_;   // of every game, none for the game for one
  std::optional<Practice> practice_;  // one hole alone, in place of a game
  bool scripted_;  // a script plays; the player's keys wait until it is over
  bool fast_;

  long timer_ = 0;
  bool frameRequested_ = false;
  bool redraw_ = false;
  std::uint64_t presented_ = ~std::uint64_t{0};
};

}  // namespace web
