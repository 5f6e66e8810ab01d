// The drawing check: each hole drawn on a screen of its own, then the walls,
// the fill, the cup, the start and a way between them looked at pixel by
// pixel.
#include "host/course_files/course_check.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/course_files/course_source.h"

namespace host {
namespace {

constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;
constexpr int kMark = platform::colour::kGreen;  // the fill, solid on a black screen
constexpr int kGround = platform::colour::kDarkGray;  // no course draws in it

std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x); }
bool InPanel(int x, int y) { return x <= kPanelRight && y >= kPanelTop; }
bool InArea(int x, int y) {
  return x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom && !InPanel(x, y);
}
std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Why a pixel is no place for a course, or "" when it is one.
std::string OffArea(int x, int y) {
  if (InPanel(x, y) && y <= kAreaBottom && x >= kAreaLeft) return "in the side panel's corner (x 0-278, y 214-349)";
  if (!InArea(x, y)) return "off the playing area (x 24-612, y 10-341, less the panel's corner)";
  return "";
}

void DrawWalls(platform::Graphics& g, std::span<const course::PathCall> walls, course::PenTrace* trace = nullptr) {
  game::GameState scratch;
  course::SetWallThickness(scratch, course::kCourseWallThickness);
  g.SetColor(course::kWallColour);
  for (const course::PathCall& w : walls) course::DrawPath(scratch, g, w.X, w.Y, w.Commands, trace);
}

// A pixel of `colour` that lies off the area: one in the panel's corner if
// there is one, else one on the screen's edge, else the first row by row.
std::optional<std::pair<int, int>> StrayPixel(const platform::Graphics& g, int colour) {
  const auto pixels = g.Pixels();
  std::optional<std::pair<int, int>> first, edge;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Over the area's part of the row at once.
      if (y >= kAreaTop && y <= kAreaBottom && x == (y >= kPanelTop ? kPanelRight + 1 : kAreaLeft)) x = kAreaRight + 1;
      if (pixels[Index(x, y)] != colour || InArea(x, y)) continue;
      if (InPanel(x, y)) return std::pair{x, y};
      if (!first) first = std::pair{x, y};
      if (!edge && (x == 0 || y == 0 || x == W - 1 || y == H - 1)) edge = std::pair{x, y};
    }
  return edge ? edge : first;
}

// The screens and maps the checks of one course draw on, made once.
struct Workspace {
  platform::Graphics screen;  // the walls, then the fill
  platform::Graphics scratch;  // anything drawn to be looked at
  std::vector<char> fairway, wall, clearRow, clearColumn, seen;
};

class HoleCheck {
 public:
  HoleCheck(int number, const CourseSource::Hole& source, const course::HoleLayout& hole, Workspace& work,
            CourseProblems& problems)
      : number_(number), source_(source), hole_(hole), w_(work), problems_(problems) {}

  void Run() {
    if (!PensOnArea() || !WallsOnArea()) return;
    if (!Fairway()) return;
    const bool cup = Cup();
    const bool start = Start();
    if (cup && start) Reachable();
  }

 private:
  void Fault(int line, std::string what) {
    problems_.push_back({line, "hole " + std::to_string(number_) + ": " + what});
  }

  // Every command starts within a pixel of the area: its bar then touches
  // the screen, and a bar running off the area shows there. (A bar drawn
  // wholly off the screen would show nowhere.)
  bool PensOnArea() {
    for (std::size_t w = 0; w < hole_.Walls.size(); ++w) {
      const course::PathCall& call = hole_.Walls[w];
      course::PenTrace trace;
      DrawWalls(w_.scratch, hole_.Walls.subspan(w, 1), &trace);
      course::Pen pen{call.X, call.Y};
      for (std::size_t i = 0; i < trace.size(); ++i) {
        if (pen.X < kAreaLeft - 1 || pen.X > kAreaRight + 1 || pen.Y < kAreaTop - 1 || pen.Y > kAreaBottom + 1) {
          const std::string command(call.Commands.substr(i * 4, 4));
          Fault(source_.wallLines[w],
                (i == 0 ? "the path starts at " + At(pen.X, pen.Y)
                        : "the path's command " + command + " starts at " + At(pen.X, pen.Y)) +
                    ", off the playing area (x 24-612, y 10-341)");
          return false;
        }
        pen = trace[i];
      }
    }
    return true;
  }

  bool WallsOnArea() {
    w_.screen.InitGraph();
    DrawWalls(w_.screen, hole_.Walls);
    if (!StrayPixel(w_.screen, course::kWallColour)) return true;
    // Which path it is: each drawn alone.
    for (std::size_t w = 0; w < hole_.Walls.size(); ++w) {
      w_.scratch.InitGraph();
      DrawWalls(w_.scratch, hole_.Walls.subspan(w, 1));
      if (const auto p = StrayPixel(w_.scratch, course::kWallColour)) {
        Fault(source_.wallLines[w], "the wall covers " + At(p->first, p->second) + ", " + OffArea(p->first, p->second));
        return false;
      }
    }
    return false;
  }

  bool Fairway() {
    const course::Point seed = hole_.Seed;
    if (const std::string off = OffArea(seed.X, seed.Y); !off.empty()) {
      Fault(source_.seedLine, "the fill seed " + At(seed.X, seed.Y) + " is " + off);
      return false;
    }
    if (w_.screen.GetPixel(seed.X, seed.Y) == course::kWallColour) {
      Fault(source_.seedLine, "the fill seed " + At(seed.X, seed.Y) + " lies on a wall: put it inside the walls");
      return false;
    }
    w_.screen.SetFillStyle(platform::FillPattern::Solid, kMark);
    w_.screen.FloodFill(seed.X, seed.Y, course::kWallColour);
    if (const auto p = StrayPixel(w_.screen, kMark)) {
      const bool edge = p->first == 0 || p->second == 0 || p->first == W - 1 || p->second == H - 1;
      Fault(source_.seedLine, "the fairway leaks: the fill from " + At(seed.X, seed.Y) +
                                  " runs out of its walls " +
                                  (InPanel(p->first, p->second) ? "into the side panel at "
                                   : edge                        ? "to the screen's edge at "
                                                                 : "off the playing area at ") +
                                  At(p->first, p->second) + ": close the walls around it");
      return false;
    }
    const auto pixels = w_.screen.Pixels();
    w_.fairway.resize(pixels.size());
    w_.wall.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      w_.fairway[i] = pixels[i] == kMark;
      w_.wall[i] = pixels[i] == course::kWallColour;
    }
    return true;
  }

  bool OnFairway(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H && w_.fairway[Index(x, y)]; }
  bool OnWall(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H && w_.wall[Index(x, y)]; }

  bool Cup() {
    const course::Point c = hole_.Cup;
    const std::string where = "the cup at " + At(c.X, c.Y);
    if (!OnFairway(c.X, c.Y)) {
      Fault(source_.cupLine, where + " is not on the fairway" +
                                 (OnWall(c.X, c.Y) ? ": it lies on a wall" : ": it lies outside the walls"));
      return false;
    }
    // The pixels the cup is drawn over, found on ground of a colour it never
    // draws in: none may be a wall, which the cup would rub out, and all
    // must be fairway.
    constexpr int kReach = 10;
    w_.scratch.SetColor(kGround);
    for (int y = c.Y - kReach; y <= c.Y + kReach; ++y) w_.scratch.Line(c.X - kReach, y, c.X + kReach, y);
    course::DrawCup(w_.scratch, c.X, c.Y);
    for (int y = c.Y - kReach; y <= c.Y + kReach; ++y)
      for (int x = c.X - kReach; x <= c.X + kReach; ++x) {
        if (x < 0 || y < 0 || x >= W || y >= H || w_.scratch.GetPixel(x, y) == kGround) continue;
        cup_.emplace_back(x, y);
        if (OnWall(x, y)) {
          Fault(source_.cupLine, where + " is too close to the wall at " + At(x, y) +
                                     " to be reached: keep its centre 9 pixels from every wall");
          return false;
        }
        if (!OnFairway(x, y)) {
          Fault(source_.cupLine, where + " is not wholly on the fairway: " + At(x, y) + " is " +
                                     (InArea(x, y) ? "outside the walls" : OffArea(x, y)));
          return false;
        }
      }
    return true;
  }

  bool Start() {
    const course::Point b = hole_.Ball;
    const std::string where = "the ball's start " + At(b.X, b.Y);
    for (int y = b.Y; y <= b.Y + 10; ++y)
      for (int x = b.X; x <= b.X + 10; ++x) {
        if (OnFairway(x, y)) continue;
        Fault(source_.ballLine, where + " is not on the fairway: the ball, " + At(b.X, b.Y) + " to " +
                                    At(b.X + 10, b.Y + 10) + ", covers " + At(x, y) + ", " +
                                    (OnWall(x, y) ? "a wall" : InArea(x, y) ? "outside the walls" : OffArea(x, y)));
        return false;
      }
    for (const auto& [x, y] : cup_) {
      if (x >= b.X && x <= b.X + 10 && y >= b.Y && y <= b.Y + 10) {
        Fault(source_.ballLine, where + " lies on the cup: the ball starts in it");
        return false;
      }
    }
    return true;
  }

  // Whether the ball's centre can travel from the start to the cup over
  // the fairway with the ball clear of the walls along its middle row and
  // column, which is where the roll looks for them.
  void Reachable() {
    // No wall within 5 pixels along the row, and along the column.
    constexpr int kHalf = 5;
    const auto clearAlong = [&](std::vector<char>& clear, int lines, int length, auto at) {
      clear.assign(static_cast<std::size_t>(W * H), 0);
      for (int line = 0; line < lines; ++line) {
        int walls = 0;  // in the window [i - kHalf, i + kHalf]
        for (int i = 0; i < kHalf && i < length; ++i) walls += w_.wall[at(line, i)];
        for (int i = 0; i < length; ++i) {
          if (i + kHalf < length) walls += w_.wall[at(line, i + kHalf)];
          if (i - kHalf - 1 >= 0) walls -= w_.wall[at(line, i - kHalf - 1)];
          clear[at(line, i)] = walls == 0 && i >= kHalf && i + kHalf < length;
        }
      }
    };
    clearAlong(w_.clearRow, H, W, [](int y, int x) { return Index(x, y); });
    clearAlong(w_.clearColumn, W, H, [](int x, int y) { return Index(x, y); });
    const auto clear = [&](int x, int y) {
      const std::size_t i = Index(x, y);
      return w_.fairway[i] && w_.clearRow[i] && w_.clearColumn[i];
    };
    const int fromX = hole_.Ball.X + 5, fromY = hole_.Ball.Y + 5;
    w_.seen.assign(static_cast<std::size_t>(W * H), 0);
    std::vector<std::pair<int, int>> todo;
    if (clear(fromX, fromY)) {
      w_.seen[Index(fromX, fromY)] = 1;
      todo.emplace_back(fromX, fromY);
    }
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      if (x == hole_.Cup.X && y == hole_.Cup.Y) return;
      const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= W || ny >= H || w_.seen[Index(nx, ny)] || !clear(nx, ny)) continue;
        w_.seen[Index(nx, ny)] = 1;
        todo.emplace_back(nx, ny);
      }
    }
    Fault(source_.cupLine, "the cup at " + At(hole_.Cup.X, hole_.Cup.Y) +
                               " cannot be reached from the start: no way between the walls is wide enough for the "
                               "ball (11 pixels and one either side)");
  }

  int number_;
  const CourseSource::Hole& source_;
  const course::HoleLayout& hole_;
  Workspace& w_;
  CourseProblems& problems_;
  std::vector<std::pair<int, int>> cup_;
};

}  // namespace

void CheckCourse(const CourseSource& source, CourseProblems& problems) {
  if (source.holes.size() != course::kHoleCount) return;
  const auto made = MakeCourse(source);
  Workspace work;
  for (int i = 0; i < course::kHoleCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    HoleCheck(i + 1, source.holes[k], made->Holes()[k], work, problems).Run();
  }
}

}  // namespace host
