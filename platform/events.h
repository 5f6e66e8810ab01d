// Game events for the event log (--log): what happened, in the game's terms.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct StrokeEvent {
  int hole = 0;    // HoleNo during the roll
  int stroke = 0;  // Strokes before the roll
  int fromX = 0, fromY = 0;
  int aimX = 0, aimY = 0;
  std::optional<int> speed;  // gauge counts; empty when the gauges were skipped
  std::optional<int> spin;
  int steps = 0;
  int restX = 0, restY = 0;
  bool holed = false;
  bool out = false;  // the ball left the course and was put back at (fromX, fromY)
  int player = 0;    // the player at the ring in a round for several (1 on); 0 alone
};

// A round's total handed to the score board.
struct RoundEvent {
  int total = 0;
  bool qualified = false;  // it gets a place on the board
  int tenthBest = 0;       // the tenth entry it had to beat
  int player = 0;          // whose round, in a game for several (1 on); 0 alone
};

class EventSink {
 public:
  virtual ~EventSink() = default;
  // The players of a game for several, in turn order (names in code page
  // 437), told once before the first round.
  virtual void Players(const std::vector<std::string>& /*names*/) {}
  virtual void Stroke(const StrokeEvent&) {}
  virtual void Round(const RoundEvent&) {}
};

}  // namespace platform
