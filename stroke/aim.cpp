// Aiming: the status line, the cleared gauges, the ball and the aim ring
// moved over the screen with the cursor pad until Enter, Space or Esc.
#include <string>

#include "stroke/stroke.h"

namespace stroke {
namespace {

constexpr std::uint8_t kFullBlock = 0xDB;

// The ring's reach: a step is made only while the ring is inside these
// (strict, signed), so it can come to rest anywhere from x -4 to 629 and
// y 1 to 339 depending on where it started.
constexpr std::int16_t kAimLeftBound = 5;
constexpr std::int16_t kAimRightBound = 620;
constexpr std::int16_t kAimTopBound = 10;
constexpr std::int16_t kAimBottomBound = 330;
constexpr std::int16_t kAimStep = 10;

// One status row: blacked out over its whole width first, so a shorter
// number leaves no stale digits behind.
void StatusRow(platform::Graphics& g, int y, int blocks, std::string_view label, std::int16_t value) {
  g.SetColor(0);
  g.OutTextXY(170, y, std::string(static_cast<std::size_t>(blocks), static_cast<char>(kFullBlock)));
  g.SetColor(11);
  g.OutTextXY(170, y, label);
  g.OutTextXY(210, y, std::to_string(value));
}

void StepLeft(game::GameState& s) {
  if (s.AimX > kAimLeftBound) s.AimX = static_cast<std::int16_t>(s.AimX - kAimStep);
}
void StepRight(game::GameState& s) {
  if (s.AimX < kAimRightBound) s.AimX = static_cast<std::int16_t>(s.AimX + kAimStep);
}
void StepUp(game::GameState& s) {
  if (s.AimY > kAimTopBound) s.AimY = static_cast<std::int16_t>(s.AimY - kAimStep);
}
void StepDown(game::GameState& s) {
  if (s.AimY < kAimBottomBound) s.AimY = static_cast<std::int16_t>(s.AimY + kAimStep);
}

}  // namespace

platform::Task<> AimShot(game::GameState& s, platform::Platform& p) {
  namespace key = platform::key;
  auto& g = p.gfx;

  // Keys pressed during the last roll and jingle must not move the ring.
  for (bool pressed = co_await p.keyboard.Pressed(); pressed; pressed = co_await p.keyboard.Pressed())
    s.LastKey = co_await p.keyboard.Key();

  StatusRow(g, 290, 11, "Bana:", s.HoleNo);
  StatusRow(g, 270, 9, "Slag:", s.Strokes);

  s.AimX = s.BallX;
  s.AimY = static_cast<std::int16_t>(s.BallY - 10);

  // Nested black outlines clear both gauge insides; the frames and the spin
  // gauge's centre marks lie outside them and stay.
  g.SetColor(0);
  for (int i = 1; i <= 14; ++i) g.Rectangle(20 + i, 230 + i, 40 - i, 300 - i);
  for (int i = 1; i <= 14; ++i) g.Rectangle(50 + i, 285 + i, 150 - i, 300 - i);

  g.PutImage(s.BallX, s.BallY, s.BallImage, platform::PutMode::Xor);
  g.PutImage(s.AimX, s.AimY, s.RingImage, platform::PutMode::Xor);

  for (;;) {
    co_await p.keyboard.KeyReady();
    g.PutImage(s.AimX, s.AimY, s.RingImage, platform::PutMode::Xor);
    s.LastKey = co_await p.keyboard.Key();
    // Every code is matched on its own: the 0 before a scan code moves
    // nothing, and a typed letter with a scan code's value (H is 72) acts as
    // that cursor key.
    switch (s.LastKey) {
      case key::kUp: StepUp(s); break;
      case key::kDown: StepDown(s); break;
      case key::kLeft: StepLeft(s); break;
      case key::kRight: StepRight(s); break;
      case key::kHome: StepLeft(s); StepUp(s); break;
      case key::kPgUp: StepRight(s); StepUp(s); break;
      case key::kEnd: StepLeft(s); StepDown(s); break;
      case key::kPgDn: StepRight(s); StepDown(s); break;
      case key::kEnter:
      case key::kSpace:
        co_return;
      case key::kEsc:
        // The round is abandoned: the loop ends it after one more roll, and
        // the board receives 100.
        s.HoleNo = 11;
        s.Strokes = 100;
        co_return;
      default: break;
    }
    g.PutImage(s.AimX, s.AimY, s.RingImage, platform::PutMode::Xor);
  }
}

}  // namespace stroke
