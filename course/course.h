// Courses: the wall path language and the nine hole layouts.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/state.h"
#include "platform/graphics.h"

namespace course {

void SetWallThickness(game::GameState& s, std::uint8_t thickness);
// Draws walls from a command string such as "U300L150D300R163" in the
// current drawing colour, WallThickness lines per segment.
void DrawPath(game::GameState& s, platform::Graphics& gfx, std::int16_t startX,
              std::int16_t startY, std::string_view commands);
void DrawCup(platform::Graphics& gfx, std::int16_t x, std::int16_t y);
// DrawHole1 .. DrawHole9 by number: walls, fairway, cup; sets BallX, BallY.
void DrawHole(game::GameState& s, platform::Graphics& gfx, int holeNo);

}  // namespace course
