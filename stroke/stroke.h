// Stroke play: aiming, the speed and spin gauges, the ball's roll.
#pragma once

#include <chrono>

#include "game/state.h"
#include "platform/platform.h"

namespace stroke {

void AimShot(game::GameState& s, platform::Platform& p);
bool StopKeyPressed(game::GameState& s, platform::Platform& p);
void ReadGauges(game::GameState& s, platform::Platform& p);
void RollBall(game::GameState& s, platform::Platform& p);

}  // namespace stroke
