// Aiming: the status line, the cleared gauges, the ball and the aim ring
// moved over the screen with the cursor pad until Enter, Space or Esc.
#include <string>

#include "stroke/stroke.h"
#include "platform/colours.h"

namespace stroke {
namespace {

constexpr std::uint8_t kFullBlock = 0xDB;

// One status row: blacked out over its whole width first, so a shorter
// number leaves no stale digits behind.
void StatusRow(platform::Graphics& g, int y, int blocks, std::string_view label, std::int16_t value) {
  g.SetColor(platform::colour::kBlack);
  g.OutTextXY(170, y, std::string(static_cast<std::size_t>(blocks), static_cast<char>(kFullBlock)));
  g.SetColor(platform::colour::kLightCyan);
  g.OutTextXY(170, y, label);
  g.OutTextXY(210, y, std::to_string(value));
}

}  // namespace

AimPoint StepAim(AimPoint r, std::uint8_t code) {
  namespace key = platform::key;
  const auto left = [&] { if (r.x > kAimLeftBound) r.x = static_cast<std::int16_t>(r.x - kAimStep); };
  const auto right = [&] { if (r.x < kAimRightBound) r.x = static_cast<std::int16_t>(r.x + kAimStep); };
  const auto up = [&] { if (r.y > kAimTopBound) r.y = static_cast<std::int16_t>(r.y - kAimStep); };
  const auto down = [&] { if (r.y < kAimBottomBound) r.y = static_cast<std::int16_t>(r.y + kAimStep); };
  switch (code) {
    case key::kUp: up(); break;
    case key::kDown: down(); break;
    case key::kLeft: left(); break;
    case key::kRight: right(); break;
    case key::kHome: left(); up(); break;
    case key::kPgUp: right(); up(); break;
    case key::kEnd: left(); down(); break;
    case key::kPgDn: right(); down(); break;
    default: break;
  }
  return r;
}

platform::Task<> AimShot(game::GameState& s, platform::Platform& p) {
  namespace key = platform::key;
  auto& g = p.gfx;

  // Keys pressed during the last roll and jingle must not move the ring.
  using platform::Phase;
  for (bool pressed = co_await p.keyboard.Pressed(Phase::kAim); pressed;
       pressed = co_await p.keyboard.Pressed(Phase::kAim))
    s.LastKey = co_await p.keyboard.Key(Phase::kAim);

  StatusRow(g, 290, 11, "Bana:", s.HoleNo);
  StatusRow(g, 270, 9, "Slag:", s.Strokes);

  s.AimX = s.BallX;
  s.AimY = static_cast<std::int16_t>(s.BallY - 10);

  // Nested black outlines clear both gauge insides; the frames and the spin
  // gauge's centre marks lie outside them and stay.
  g.SetColor(platform::colour::kBlack);
  for (int i = 1; i <= 14; ++i) g.Rectangle(20 + i, 230 + i, 40 - i, 300 - i);
  for (int i = 1; i <= 14; ++i) g.Rectangle(50 + i, 285 + i, 150 - i, 300 - i);

  g.PutImage(s.BallX, s.BallY, s.BallImage, platform::PutMode::Xor);
  g.PutImage(s.AimX, s.AimY, s.RingImage, platform::PutMode::Xor);

  for (;;) {
    co_await p.keyboard.KeyReady(Phase::kAim);
    g.PutImage(s.AimX, s.AimY, s.RingImage, platform::PutMode::Xor);
    s.LastKey = co_await p.keyboard.Key(Phase::kAim);
    // Every code is matched on its own: the 0 before a scan code moves
    // nothing, and a typed letter with a scan code's value (H is 72) acts as
    // that cursor key.
    const AimPoint ring = StepAim({s.AimX, s.AimY}, s.LastKey);
    s.AimX = ring.x;
    s.AimY = ring.y;
    switch (s.LastKey) {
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
