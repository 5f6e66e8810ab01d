/*
 * Stores the wall thickness and the ball's start in the game state; nothing here touches the
 * screen.
 */
#include "course/course.h"

namespace course {

void SetWallThickness(game::GameState& s, std::uint8_t thickness) { s.WallThickness = thickness; }
void DrawPath(game::GameState&, platform::Graphics&, std::int16_t, std::int16_t, std::string_view) {}
void DrawCup(platform::Graphics&, std::int16_t, std::int16_t) {}
void DrawHole(game::GameState& s, platform::Graphics&, int) {
  // The hole number is not read, so each call sets the same start, (522, 280).
  s.BallX = 522;
  s.BallY = 280;
}

}  // namespace course
