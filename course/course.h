// Courses: the wall path language and the nine hole layouts.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state.h"
#include "platform/colours.h"
#include "platform/graphics.h"

namespace course {

// Walls are light red, and nothing else in the play area is: the roll finds
// them by this colour.
inline constexpr int kWallColour = platform::colour::kLightRed;
inline constexpr std::uint8_t kCourseWallThickness = 12;
// A command string is a counted text of at most this many characters.
inline constexpr std::size_t kMaxCommandLength = 255;

// ---- The wall path language ----------------------------------------------

// The pen of one running DrawPath call.
struct Pen {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The pen after each four-character piece of a command string, skipped
// pieces included (for tests and tools; the game passes no trace).
using PenTrace = std::vector<Pen>;

void SetWallThickness(game::GameState& s, std::uint8_t thickness);

// Draws walls from a command string such as "U300L150D300R163" in the
// current drawing colour, WallThickness lines per segment. The pen starts at
// (startX, startY); when trace is given, the pen after every piece is
// appended to it.
void DrawPath(game::GameState& s, platform::Graphics& gfx, std::int16_t startX,
              std::int16_t startY, std::string_view commands,
              PenTrace* trace = nullptr);

// The four wall operations, one command piece each (the letter and up to
// three length characters). Each draws WallThickness lines and moves the pen.
void WallUp(const game::GameState& s, platform::Graphics& gfx, Pen& pen, std::string_view piece);
void WallDown(const game::GameState& s, platform::Graphics& gfx, Pen& pen, std::string_view piece);
void WallLeft(const game::GameState& s, platform::Graphics& gfx, Pen& pen, std::string_view piece);
void WallRight(const game::GameState& s, platform::Graphics& gfx, Pen& pen, std::string_view piece);

// The length of a command, read from the characters after its letter:
// leading blanks, an optional sign, then decimal digits or "$" and
// hexadecimal digits, all characters used. Anything else reads as 0.
std::int16_t ReadLength(std::string_view text);

// ---- The nine holes --------------------------------------------------------

struct Point {
  std::int16_t X = 0;
  std::int16_t Y = 0;
};

// One DrawPath call of a course.
struct PathCall {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::string_view Commands;
};

// A course as data: the walls in drawing order, where the fairway fill
// starts, the cup's centre and the ball's start (top-left of its image).
struct HoleLayout {
  std::string_view Name;
  std::span<const PathCall> Walls;
  Point Seed;
  Point Cup;
  Point Ball;
};

inline constexpr int kHoleCount = 9;
// The built-in table, hole 1 first.
std::span<const HoleLayout, kHoleCount> Holes();

// A black disc of radius 6 in a white ring to radius 8, outlined in black.
// Leaves the drawing colour 0 and the fill style solid black.
void DrawCup(platform::Graphics& gfx, std::int16_t x, std::int16_t y);

// Draws one hole: walls, fairway, cup; sets BallX, BallY.
void DrawHole(game::GameState& s, platform::Graphics& gfx, const HoleLayout& hole);
// DrawHole1 .. DrawHole9 of the course the game plays (CourseOf(s)), by
// number. Any other number draws nothing and changes nothing.
void DrawHole(game::GameState& s, platform::Graphics& gfx, int holeNo);

// ---- Where a roll ended ------------------------------------------------------

// What a hole's own drawing says about each pixel of the screen: on the
// game's screen everything beyond the walls is black like the cup, and reads
// off the screen give black too, so the screen alone cannot tell a drop into
// the cup from a ball that ran through a wall or off the screen.
class HoleMap {
 public:
  explicit HoleMap(const HoleLayout& hole);

  // The drop test's three pixels, (x - 1, y) to (x + 1, y), are the cup's.
  bool CupAt(int x, int y) const;
  // (x, y) lies beyond the walls: off the screen, or outside the course
  // where nothing of it is drawn. A pixel of the fairway, the cup or a wall
  // is not.
  bool BeyondWalls(int x, int y) const;

 private:
  // The hole as drawn over the ground, a colour index per pixel, row by row.
  std::vector<std::uint8_t> drawn_;
};

// ---- Courses -------------------------------------------------------------------

// One DrawPath call of a course made at run time, its commands its own.
struct WallData {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::string Commands;
};
// One hole of a course made at run time.
struct HoleData {
  std::vector<WallData> Walls;
  Point Seed;
  Point Cup;
  Point Ball;
};

// A course: a name and nine holes, which the game is handed in its state
// (GameState::Course) and plays as it plays the built-in ones. A course never
// moves, so that its holes can point into it: courses made at run time live
// behind a pointer (MakeCourse).
class Course {
 public:
  // A course of holes that live as long as the program (the built-in table).
  Course(std::string name, std::span<const HoleLayout, kHoleCount> holes);
  // A course that keeps its own walls.
  Course(std::string name, const std::array<HoleData, kHoleCount>& holes);
  Course(const Course&) = delete;
  Course& operator=(const Course&) = delete;
  ~Course();

  const std::string& Name() const { return name_; }
  std::span<const HoleLayout, kHoleCount> Holes() const { return holes_; }
  // The map of hole 1..9, made the first time it is asked for and kept;
  // nullptr for any other number.
  const HoleMap* MapOfHole(int holeNo) const;

 private:
  std::string name_;
  std::vector<std::string> commands_;  // the walls' commands, of a course made at run time
  std::array<std::vector<PathCall>, kHoleCount> walls_;
  std::array<HoleLayout, kHoleCount> holes_;
  // Made when first asked for, by whichever thread asks first. (Neither a
  // lock nor std::call_once: in the browser's module their error reporting
  // alone was some 10 KB.)
  mutable std::array<std::atomic<const HoleMap*>, kHoleCount> maps_{};
};

std::unique_ptr<const Course> MakeCourse(std::string name, const std::array<HoleData, kHoleCount>& holes);

// The nine holes of the built-in table: the course played when no other is
// handed to the game.
const Course& BuiltInCourse();
// The course the game plays: the one in its state, else the built-in one.
const Course& CourseOf(const game::GameState& s);

}  // namespace course
