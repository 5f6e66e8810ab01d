// Stroke play: aiming with the ring, the speed and spin gauges, the ball's
// roll with its wall and cup tests, the sink jingle and the palette flash.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "game/state.h"
#include "platform/platform.h"

namespace stroke {

// The gauge counts of a stroke, for the event log; empty when the gauges
// were skipped (after Esc at the aim).
struct GaugeCounts {
  std::optional<int> speed;
  std::optional<int> spin;
};

// The ring's reach at the aim: a step of kAimStep is made only while the
// ring's corner is strictly inside these (each axis on its own, signed), so
// it can come to rest anywhere from x -4 to 629 and y 1 to 339 depending on
// where it started.
inline constexpr std::int16_t kAimLeftBound = 5;
inline constexpr std::int16_t kAimRightBound = 620;
inline constexpr std::int16_t kAimTopBound = 10;
inline constexpr std::int16_t kAimBottomBound = 330;
inline constexpr std::int16_t kAimStep = 10;

// The ring's top-left corner, as AimX and AimY hold it.
struct AimPoint {
  std::int16_t x = 0, y = 0;
  bool operator==(const AimPoint&) const = default;
};
// Where one code read at the aim takes the ring: the cursor pad's eight
// codes step it (a typed letter of the same value too: H is 72, Up), any
// other code leaves it.
AimPoint StepAim(AimPoint ring, std::uint8_t code);

platform::Task<> AimShot(game::GameState& s, platform::Platform& p);
// The stop key test of the gauge `gauge` (Phase::kSpeed or Phase::kSpin).
platform::Task<bool> StopKeyPressed(game::GameState& s, platform::Platform& p, platform::Phase gauge);
platform::Task<GaugeCounts> ReadGauges(game::GameState& s, platform::Platform& p);

// The sink jingle's sweep steps in Hz, for i = 1..7 (stored from index 0).
inline constexpr std::array<std::int16_t, 7> SinkTones = {10, 20, 30, 40, 30, 20, 10};

// The old machine rolled and played the jingle as fast as it could; we give
// them a pace of game time instead. A roll step takes 8 ms (about two steps
// a 60 Hz frame, a full-speed roll of some 270 steps lasts about 2.2 s) and
// a tone request 250 us (the jingle's 8967 requests last about 2.24 s, so
// each sweep is heard as a rising chirp).
inline constexpr platform::GameDuration kRollStepPace = std::chrono::milliseconds(8);
inline constexpr platform::GameDuration kToneRequestPace = std::chrono::microseconds(250);

// What one step of the roll saw and did, for tests and tools that follow a
// roll step by step. Positions are those of the ball image's top-left corner.
struct RollStep {
  int n = 0;                   // 1 for the first step
  int eraseX = 0, eraseY = 0;  // where the ball was erased
  int cupX = 0, cupY = 0;      // the middle one of the three cup pixels
  bool cupFound = false;       // HoleDone after this step's cup test
  double x = 0, y = 0;         // after the move
  int drawX = 0, drawY = 0;    // where the ball was drawn again
  double vxSpun = 0, vySpun = 0;  // after spin and friction, before the walls
  int wallXAtX = 0, wallXAtY = 0;  // the pixel the x wall test read
  bool bouncedX = false;
  int wallYAtX = 0, wallYAtY = 0;  // the pixel the y wall test read
  bool bouncedY = false;
  double vx = 0, vy = 0;  // after the wall tests
  double speedSum = 0;    // abs(vx) + abs(vy), the stop rule's figure
};
using RollObserver = std::function<void(const RollStep&)>;

// The roll, to the ball at rest; returns the stroke's facts for the log
// (`counts` are the gauges' of this stroke). Every step goes to `observer`
// when it is set.
platform::Task<platform::StrokeEvent> RollBall(game::GameState& s, platform::Platform& p, GaugeCounts counts = {},
                                               RollObserver observer = {});
// After a drop (HoleDone): the sink jingle and the palette flash. Nothing
// otherwise.
platform::Task<> SinkBall(game::GameState& s, platform::Platform& p);

// The two conversions of the roll from real to screen integers.
// Round: nearest, a half away from zero (2.5 -> 3, -2.5 -> -3); the ball's
// drawing positions and its rest position.
int Round(double v);
// Trunc: towards zero (3.7 -> 3, -3.7 -> -3); every pixel the roll reads.
int Trunc(double v);

}  // namespace stroke
