// Walls as a course maker thinks of them: a box around a fairway, a bar, the
// outline of a fairway, turned into the wall path commands that draw them, and
// a path read back as the box or bar it was made from.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "course/course.h"

namespace host {

// Shapes in corner coordinates: the lines between pixels; pixel (x, y) covers
// x..x+1, y..y+1.

// A box around a fairway whose inside is pixels x0..x1-1, y0..y1-1; the wall
// is the 12-pixel band around it.
struct WallBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const WallBox&, const WallBox&) = default;
};
// A bar whose own pixels are x0..x1-1, y0..y1-1, 12 thick one way (a post is
// 12 x 12).
struct WallBar {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const WallBar&, const WallBar&) = default;
};
// A fairway's outline: runs across and up or down, closed back to the first
// point, not crossing itself. The walls are the 12-pixel band outside it.
struct WallOutline {
  std::vector<std::array<int, 2>> points;
  friend bool operator==(const WallOutline&, const WallOutline&) = default;
};
using WallShape = std::variant<WallBox, WallBar, WallOutline>;

// The wall commands (one or more DrawPath calls) that draw exactly the
// shape's wall pixels, closing without a slit; or, in words a course maker can
// act on, why the shape cannot be a wall.
//
// A box is one path of four commands, a bar one path of one command (D when it
// stands upright or is a post, R when it lies), an outline one single-command
// path a run, in the outline's order: the bar outside the run, lengthened by
// 12 at the outline's outward corners so that they close.
std::variant<std::vector<course::WallData>, std::string> ShapeWalls(const WallShape& shape);

// The box or bar a single path draws when it is exactly a path ShapeWalls
// writes for one (the same start and commands), so that a box made in the
// editor is a box when its file is opened again. Nothing for any other path.
std::optional<WallShape> RecogniseWall(const course::WallData& wall);

}  // namespace host
