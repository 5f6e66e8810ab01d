// What the page calls in the module (site/*.js as `module._mb_*`, and the
// build's own scripts make_icons.mjs and make_courses.mjs): each a thin call
// into the web host (host.h), with the page's numbers and strings checked and
// turned into the host's types here. Its counterpart, what the module calls
// in the page, is library.js. Every function here has a caller; one that
// loses its last goes.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backends/web/host.h"
#include "host/course_files/course_file.h"
#include "host/course_files/course_source.h"
#include "host/dos/utf8.h"
#include "host/picture/icon.h"
#include "host/player/gamepad.h"
#include "host/player/pointer.h"
#include "host/scores/score_preview.h"
#include "host/scores/scorecard.h"

using web::Playing;

extern "C" {

// Starts the game: `script` is a key script's text (null for none), `fast`
// plays it on game time, `aspect` 0 shows square pixels, `language` is the
// page's ("sv", "en-GB"; null for English), which the card's words follow,
// `players` the names of the Players control (null or "" for the game for
// one). Returns 0 when the script is no key script or the players cannot
// play (the page has said why).
EMSCRIPTEN_KEEPALIVE int mb_start(const char* script, int fast, int aspect, const char* language, const char* players) {
  web::SetLanguage(host::LanguageOf(language ? language : ""));
  return web::StartGame(script, fast != 0, aspect != 0, players) ? 1 : 0;
}

// The Players control's names ("Ann, Bo"): "" when they can play (none is
// the game for one), else why not, in English. With `play` 1 and names
// that can play, a new game for them starts in place of the one in play.
// The text returned lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* mb_players(const char* names, int play) {
  static std::string answer;
  auto read = web::PagePlayers(names);
  if (auto* why = std::get_if<std::string>(&read)) return (answer = *why).c_str();
  if (play && Playing()) Playing()->NewGame(std::get<host::Players>(std::move(read)));
  return "";
}

// Sets the course the next game plays (mb_start, or the new game after a
// closing picture) from a course file's `size` bytes at `bytes` (a file's
// bytes as they are, so that binary data or text that is not UTF-8 is told
// as such); null sets the built-in course again. Returns "" when the course
// is set, else what is wrong, one "course:LINE: what" a line. The text
// returned lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* mb_course(const char* bytes, int size) {
  static std::string answer;
  if (!bytes) answer = web::SetCourse(std::nullopt);
  else answer = web::SetCourse(std::string_view(bytes, static_cast<std::size_t>(std::max(size, 0))));
  return answer.c_str();
}

// The most bytes a course file may have (a file picked, or a shared link's
// course once inflated), and what is said of a longer one: the checker's
// rule and words, so that the page takes what the checker takes.
EMSCRIPTEN_KEEPALIVE int mb_course_limit() { return static_cast<int>(host::kMaxCourseBytes); }
EMSCRIPTEN_KEEPALIVE const char* mb_course_too_long() {
  static const std::string said = host::CourseTooLong();
  return said.c_str();
}

// The course set: its name (UTF-8), its short hash, the name of its score
// file (kOriginalScoreFile for the built-in holes, "<slug>-<hash>.QO" for
// any other; the game reads and writes its scores under that name through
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

// Plays hole `hole` of a course file's `size` bytes at `bytes` alone, for the
// course editor (web::StartPractice: a course of nine holes, as the editor's
// ed_practice makes of the hole being made); null stops it. Returns "" when it
// plays, else what is wrong, one "course:LINE: what" a line. The text
// returned lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* mb_practice(const char* bytes, int size, int hole) {
  static std::string answer;
  if (!bytes) answer = web::StartPractice(std::nullopt, hole);
  else answer = web::StartPractice(std::string_view(bytes, static_cast<std::size_t>(std::max(size, 0))), hole);
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void mb_resized() {
  if (auto* h = Playing()) h->Resized();
}

// The pointer on the canvas (see web::Host::Pointer).
EMSCRIPTEN_KEEPALIVE void mb_pointer(int kind, double x, double y, double reach) {
  if (auto* h = Playing()) h->Pointer(kind, x, y, reach);
}

EMSCRIPTEN_KEEPALIVE void mb_act() {
  if (auto* h = Playing()) h->Act();
}

// The Esc button: 0 ignored, 1 asking for a second press, 2 Esc sent.
EMSCRIPTEN_KEEPALIVE int mb_esc() {
  auto* h = Playing();
  return h ? h->Esc() : 0;
}

// How long the Esc button's question stands, in milliseconds: a second
// press within it sends Esc, and the page's label asks for one as long.
EMSCRIPTEN_KEEPALIVE int mb_esc_question_ms() {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(host::PointerInput::kEscConfirm).count());
}

// A score file the player picked, read before it replaces the one in use:
// JSON with its entries and warnings (see host/scores/score_preview.h).
EMSCRIPTEN_KEEPALIVE const char* mb_score_preview(const std::uint8_t* bytes, int size) {
  static std::string json;
  json = host::ScorePreviewJson(host::PreviewScores({bytes, static_cast<std::size_t>(std::max(0, size))}));
  return json.c_str();
}

// A gamepad, as site/gamepad.js reads it: a button pressed (1) or let go
// (0), numbered as host::PadButton (0 A, 1 B, 2 Start, 3 up, 4 down, 5 left,
// 6 right); for B, the answer of mb_esc. The left stick, each axis from -1
// to 1. The pad gone.
EMSCRIPTEN_KEEPALIVE int mb_pad_button(int button, int down) {
  auto* h = Playing();
  if (!h || button < 0 || button > static_cast<int>(host::PadButton::kRight)) return 0;
  return h->PadButton(static_cast<host::PadButton>(button), down != 0);
}

EMSCRIPTEN_KEEPALIVE void mb_pad_stick(double x, double y) {
  auto* h = Playing();
  if (h && std::isfinite(x) && std::isfinite(y)) h->PadStick(std::clamp(x, -1.0, 1.0), std::clamp(y, -1.0, 1.0));
}

EMSCRIPTEN_KEEPALIVE void mb_pad_gone() {
  if (auto* h = Playing()) h->PadGone();
}

// Typed text from the page's own text field (the name, on a touch screen's
// keyboard), as the keys of its characters; 8 and 13 for Backspace and Enter.
EMSCRIPTEN_KEEPALIVE void mb_text(const char* utf8) {
  auto* h = Playing();
  if (!h) return;
  for (std::uint8_t c : host::TypedTextCodes(utf8)) h->LiveKey({&c, 1});
}

EMSCRIPTEN_KEEPALIVE void mb_key(int code) {
  auto* h = Playing();
  if (!h || code < 0 || code > 255) return;
  const auto c = static_cast<std::uint8_t>(code);
  h->LiveKey({&c, 1});
}

// For demos and tests: the game waits for a key with none to read; the game
// is over; its time in milliseconds; a snapshot, logged as a script's snap:.
EMSCRIPTEN_KEEPALIVE int mb_idle() {
  auto* h = Playing();
  return h && h->Idle() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int mb_ended() {
  auto* h = Playing();
  return h && h->Ended() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double mb_game_time() {
  auto* h = Playing();
  return h ? std::chrono::duration<double, std::milli>(h->Now()).count() : 0.0;
}

EMSCRIPTEN_KEEPALIVE void mb_snap(const char* name) {
  if (auto* h = Playing()) h->SnapNow(name);
}

// The sound: opened at the page's audio `rate` in blocks of `block` samples
// (where each block is left for the page to read), and the next `samples`
// rendered there.
EMSCRIPTEN_KEEPALIVE float* mb_sound_open(int rate, int block) {
  auto* h = Playing();
  return h ? h->SoundOpen(rate, block) : nullptr;
}

EMSCRIPTEN_KEEPALIVE void mb_sound_render(int samples) {
  if (auto* h = Playing()) h->SoundRender(samples);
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
