// The game state: the program-wide variables of the game, in one struct
// owned by the main sequence and handed to every operation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "scores/score_table.h"

namespace course {
class Course;
}

namespace game {

struct GameState {
  std::int16_t Strokes = 0;  // stroke about to be played; the round's total after hole 9
  std::int16_t HoleNo = 0;   // 1..9; 11 marks an abandoned round
  std::int16_t Power = 0;    // speed gauge reading, scaled in place by the roll
  std::int16_t BallX = 0, BallY = 0;  // top-left corner of the resting ball
  std::int16_t AimX = 0, AimY = 0;    // top-left corner of the aim ring
  std::uint8_t LastKey = 0;
  double Spin = 0.0;  // no reading before the first spin gauge; 0 serves
  bool QuitRequested = false;
  bool HoleDone = false;

  std::int16_t WallThickness = 0;  // lines per wall segment (course drawing)
  // The holes the rounds are played on, handed to the game by its host;
  // none: the built-in nine (course::CourseOf).
  const course::Course* Course = nullptr;
  scores::ScoreTable ScoreTable{};
  // The players of a round for several, taking turns on each hole, their
  // names in code page 437 as the board keeps them; none, or one, plays
  // the game as it always was. Set by the host before the game starts.
  std::vector<std::string> Players;
  int Player = 0;  // the player at the ring (1 on), in a round for several; 0 alone
  std::vector<std::int16_t> Totals;  // each player's total after a round for several
  platform::Image BallImage;
  platform::Image RingImage;
};

}  // namespace game
