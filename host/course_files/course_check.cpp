// The drawing check: each hole drawn on a screen of its own, then the walls,
// the fill, the cup, the start and a way between them looked at pixel by
// pixel.
#include "host/course_files/course_check.h"

#include <algorithm>
#include <climits>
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
// A gap wider than this is a wall left out rather than a slit: the check
// says where the fill ran instead.
constexpr int kWidestGap = 40;

std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x); }
bool InPanel(int x, int y) { return x <= kPanelRight && y >= kPanelTop; }
bool InArea(int x, int y) {
  return x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom && !InPanel(x, y);
}
std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The box x .. x+w-1, y .. y+h-1 as much of it as lies on the screen; a
// box wholly off it becomes the screen's nearest edge.
CourseMark Mark(int x, int y, int w = 1, int h = 1) {
  const int x0 = std::clamp(x, 0, W - 1), y0 = std::clamp(y, 0, H - 1);
  const int x1 = std::clamp(x + w - 1, 0, W - 1), y1 = std::clamp(y + h - 1, 0, H - 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A box in words: "(x, y)" for a pixel, else "(x, y) to (x2, y2)".
std::string Where(const CourseMark& m) {
  if (m.w == 1 && m.h == 1) return At(m.x, m.y);
  return At(m.x, m.y) + " to " + At(m.x + m.w - 1, m.y + m.h - 1);
}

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
  std::vector<int> distance, cost, from;  // for the way a leak or a narrow place is found along
};

// A straight run of open pixels through a pixel, from wall to wall: along
// its row, its column or a diagonal. Its ends, and how many pixels it holds.
struct Span {
  int dx = 0, dy = 0;  // the run's direction
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width = 0;
  bool Diagonal() const { return dx != 0 && dy != 0; }
  bool Same(const Span& o) const { return dx == o.dx && dy == o.dy && x0 == o.x0 && y0 == o.y0 && x1 == o.x1; }
  // The narrower first, and of two as narrow the one along a row or a
  // column: a slit is measured straight across where it can be.
  bool Before(const Span& o) const {
    return width != o.width ? width < o.width : !Diagonal() && o.Diagonal();
  }
};

// The narrowest run through (x, y), nothing where every way runs to the
// screen's edge without meeting a wall.
std::optional<Span> SpanAt(const std::vector<char>& wall, int x, int y) {
  const auto open = [&](int px, int py) { return px >= 0 && py >= 0 && px < W && py < H && !wall[Index(px, py)]; };
  const auto onScreen = [&](int px, int py) { return px >= 0 && py >= 0 && px < W && py < H; };
  std::optional<Span> best;
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
    Span span{dx, dy, x, y, x, y, 1};
    while (open(span.x0 - dx, span.y0 - dy)) span.x0 -= dx, span.y0 -= dy, ++span.width;
    while (open(span.x1 + dx, span.y1 + dy)) span.x1 += dx, span.y1 += dy, ++span.width;
    if (!onScreen(span.x0 - dx, span.y0 - dy) || !onScreen(span.x1 + dx, span.y1 + dy)) continue;
    if (!best || span.Before(*best)) best = span;
  }
  return best;
}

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
  void Fault(int line, std::string what, CourseMark mark) {
    problems_.push_back({line, "hole " + std::to_string(number_) + ": " + what, false, mark});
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
                    ", off the playing area (x 24-612, y 10-341)",
                Mark(pen.X, pen.Y));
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
        Fault(source_.wallLines[w], "the wall covers " + At(p->first, p->second) + ", " + OffArea(p->first, p->second),
              Mark(p->first, p->second));
        return false;
      }
    }
    return false;
  }

  bool Fairway() {
    const course::Point seed = hole_.Seed;
    if (const std::string off = OffArea(seed.X, seed.Y); !off.empty()) {
      Fault(source_.seedLine, "the fill seed " + At(seed.X, seed.Y) + " is " + off, Mark(seed.X, seed.Y));
      return false;
    }
    if (w_.screen.GetPixel(seed.X, seed.Y) == course::kWallColour) {
      Fault(source_.seedLine, "the fill seed " + At(seed.X, seed.Y) + " lies on a wall: put it inside the walls",
            Mark(seed.X, seed.Y));
      return false;
    }
    w_.screen.SetFillStyle(platform::FillPattern::Solid, kMark);
    w_.screen.FloodFill(seed.X, seed.Y, course::kWallColour);
    const auto stray = StrayPixel(w_.screen, kMark);
    const auto pixels = w_.screen.Pixels();
    w_.fairway.resize(pixels.size());
    w_.wall.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      w_.fairway[i] = pixels[i] == kMark;
      w_.wall[i] = pixels[i] == course::kWallColour;
    }
    if (!stray) return true;
    if (const auto gap = Gap()) {
      Fault(source_.seedLine,
            "the fairway leaks out of its walls through a gap at " + Where(gap->first) + ", " +
                std::to_string(gap->second) + (gap->second == 1 ? " pixel" : " pixels") + " wide: close it",
            gap->first);
      return false;
    }
    const auto [x, y] = *stray;
    const bool edge = x == 0 || y == 0 || x == W - 1 || y == H - 1;
    Fault(source_.seedLine,
          "the fairway leaks: the fill from " + At(seed.X, seed.Y) + " runs out of its walls " +
              (InPanel(x, y) ? "into the side panel at " : edge ? "to the screen's edge at " : "off the playing area at ") +
              At(x, y) + ": close the walls around it",
          Mark(x, y));
    return false;
  }

  // The gap a leaking fill runs out through, and its width: a span between
  // two walls on the way from the seed off the area that keeps furthest
  // from the walls, which closed would hold the fill (a narrow place inside
  // the walls that the fill can go round is no gap). The narrowest such,
  // and of those the nearest the outside; through a wall's thickness where
  // the gap runs through it. Nothing when no span of a few dozen pixels
  // does it: a wall missing more than that is said by where the fill got.
  std::optional<std::pair<CourseMark, int>> Gap() {
    const std::vector<int> way = WayOut();
    std::vector<std::pair<Span, std::size_t>> spans;
    for (std::size_t i = 0; i < way.size(); ++i)
      if (const auto span = SpanAt(w_.wall, way[i] % W, way[i] / W); span && span->width <= kWidestGap)
        spans.emplace_back(*span, i);
    // Tried in order, the narrowest first and of those the nearest the
    // outside, each picked from those left (a few dozen tries at most: a
    // sort of them all cost the page's module kilobytes).
    const auto before = [](const std::pair<Span, std::size_t>& a, const std::pair<Span, std::size_t>& b) {
      return a.first.Before(b.first) || (!b.first.Before(a.first) && a.second > b.second);
    };
    constexpr std::size_t kTries = 24;
    std::vector<Span> tried;
    std::vector<char> picked(spans.size(), 0);
    while (tried.size() < kTries) {
      std::size_t next = spans.size();
      for (std::size_t k = 0; k < spans.size(); ++k)
        if (!picked[k] && (next == spans.size() || before(spans[k], spans[next]))) next = k;
      if (next == spans.size()) break;
      picked[next] = 1;
      const Span& span = spans[next].first;
      if (std::any_of(tried.begin(), tried.end(), [&](const Span& t) { return t.Same(span); })) continue;
      tried.push_back(span);
      if (Holds(span)) return std::pair{Through(way, span, spans[next].second), span.width};
    }
    return std::nullopt;
  }

  // Whether the fill from the seed stays on the area with the span's
  // pixels made wall.
  bool Holds(const Span& span) {
    std::vector<std::size_t> closed;
    for (int x = span.x0, y = span.y0;; x += span.dx, y += span.dy) {
      closed.push_back(Index(x, y));
      if (x == span.x1 && y == span.y1) break;
    }
    for (std::size_t i : closed) w_.wall[i] = 1;
    w_.seen.assign(w_.wall.size(), 0);
    std::vector<int> todo{static_cast<int>(Index(hole_.Seed.X, hole_.Seed.Y))};
    w_.seen[static_cast<std::size_t>(todo[0])] = 1;
    bool holds = true;
    while (!todo.empty() && holds) {
      const int i = todo.back(), x = i % W, y = i / W;
      todo.pop_back();
      if (!InArea(x, y)) holds = false;
      const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
        const std::size_t j = Index(nx, ny);
        if (w_.wall[j] || w_.seen[j]) continue;
        w_.seen[j] = 1;
        todo.push_back(static_cast<int>(j));
      }
    }
    for (std::size_t i : closed) w_.wall[i] = 0;
    return holds;
  }

  // The gap's box: the span, and the same span at the way's pixels before
  // it, through the thickness of a wall.
  CourseMark Through(const std::vector<int>& way, const Span& best, std::size_t at) const {
    int x0 = std::min(best.x0, best.x1), x1 = std::max(best.x0, best.x1);
    int y0 = std::min(best.y0, best.y1), y1 = std::max(best.y0, best.y1);
    for (std::size_t i = at; !best.Diagonal() && i-- > 0;) {
      const auto span = SpanAt(w_.wall, way[i] % W, way[i] / W);
      if (!span || span->width != best.width || span->dx != best.dx || span->dy != best.dy ||
          (best.dx ? span->x0 != best.x0 : span->y0 != best.y0))
        break;
      const int nx0 = std::min(x0, span->x0), nx1 = std::max(x1, span->x1);
      const int ny0 = std::min(y0, span->y0), ny1 = std::max(y1, span->y1);
      if ((best.dx ? ny1 - ny0 : nx1 - nx0) >= course::kCourseWallThickness) break;
      x0 = nx0, x1 = nx1, y0 = ny0, y1 = ny1;
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  // The pixels of the way from the seed to the first pixel off the area,
  // the seed first: the cheapest way, where a pixel costs the more the
  // closer it lies to a wall (Dial's buckets: the costs are small whole
  // numbers).
  std::vector<int> WayOut() {
    constexpr int kNear = 12, kDearest = 1 + kNear * kNear;
    ChessboardDistance();
    const std::size_t n = w_.wall.size();
    w_.cost.assign(n, INT_MAX);
    w_.from.assign(n, -1);
    std::vector<std::vector<int>> buckets(kDearest + 1);
    const int seed = static_cast<int>(Index(hole_.Seed.X, hole_.Seed.Y));
    w_.cost[static_cast<std::size_t>(seed)] = 0;
    buckets[0].push_back(seed);
    std::size_t waiting = 1;
    int out = -1;
    for (int cost = 0; waiting > 0 && out < 0; ++cost) {
      std::vector<int>& bucket = buckets[static_cast<std::size_t>(cost % (kDearest + 1))];
      while (!bucket.empty() && out < 0) {
        const int i = bucket.back();
        bucket.pop_back();
        --waiting;
        if (w_.cost[static_cast<std::size_t>(i)] != cost) continue;  // reached more cheaply since
        const int x = i % W, y = i / W;
        if (!InArea(x, y)) {
          out = i;
          break;
        }
        const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& [nx, ny] : next) {
          if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
          const std::size_t j = Index(nx, ny);
          if (w_.wall[j]) continue;
          const int near = std::max(0, kNear - w_.distance[j]);
          const int c = cost + 1 + near * near;
          if (c >= w_.cost[j]) continue;
          w_.cost[j] = c;
          w_.from[j] = i;
          buckets[static_cast<std::size_t>(c % (kDearest + 1))].push_back(static_cast<int>(j));
          ++waiting;
        }
      }
    }
    std::vector<int> way;
    for (int i = out; i >= 0; i = w_.from[static_cast<std::size_t>(i)]) way.push_back(i);
    std::reverse(way.begin(), way.end());
    return way;
  }

  // Every pixel's distance to the nearest wall, the larger of its distances
  // across and down (two sweeps over the screen).
  void ChessboardDistance() {
    constexpr int kFar = W + H;
    w_.distance.assign(w_.wall.size(), kFar);
    auto& d = w_.distance;
    const auto at = [&](int x, int y) -> int& { return d[Index(x, y)]; };
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        if (w_.wall[Index(x, y)]) {
          at(x, y) = 0;
          continue;
        }
        int v = at(x, y);
        if (x > 0) v = std::min(v, at(x - 1, y) + 1);
        if (y > 0) {
          v = std::min(v, at(x, y - 1) + 1);
          if (x > 0) v = std::min(v, at(x - 1, y - 1) + 1);
          if (x < W - 1) v = std::min(v, at(x + 1, y - 1) + 1);
        }
        at(x, y) = v;
      }
    for (int y = H - 1; y >= 0; --y)
      for (int x = W - 1; x >= 0; --x) {
        int v = at(x, y);
        if (x < W - 1) v = std::min(v, at(x + 1, y) + 1);
        if (y < H - 1) {
          v = std::min(v, at(x, y + 1) + 1);
          if (x < W - 1) v = std::min(v, at(x + 1, y + 1) + 1);
          if (x > 0) v = std::min(v, at(x - 1, y + 1) + 1);
        }
        at(x, y) = v;
      }
  }

  bool OnFairway(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H && w_.fairway[Index(x, y)]; }
  bool OnWall(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H && w_.wall[Index(x, y)]; }

  bool Cup() {
    const course::Point c = hole_.Cup;
    const std::string where = "the cup at " + At(c.X, c.Y);
    const CourseMark cup = Mark(c.X - 8, c.Y - 8, 17, 17);
    if (!OnFairway(c.X, c.Y)) {
      Fault(source_.cupLine,
            where + " is not on the fairway" + (OnWall(c.X, c.Y) ? ": it lies on a wall" : ": it lies outside the walls"),
            cup);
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
          Fault(source_.cupLine,
                where + " is too close to the wall at " + At(x, y) +
                    " to be reached: keep its centre 9 pixels from every wall",
                Mark(x, y));
          return false;
        }
        if (!OnFairway(x, y)) {
          Fault(source_.cupLine,
                where + " is not wholly on the fairway: " + At(x, y) + " is " +
                    (InArea(x, y) ? "outside the walls" : OffArea(x, y)),
                cup);
          return false;
        }
      }
    return true;
  }

  bool Start() {
    const course::Point b = hole_.Ball;
    const std::string where = "the ball's start " + At(b.X, b.Y);
    const CourseMark ball = Mark(b.X, b.Y, 11, 11);
    for (int y = b.Y; y <= b.Y + 10; ++y)
      for (int x = b.X; x <= b.X + 10; ++x) {
        if (OnFairway(x, y)) continue;
        Fault(source_.ballLine, where + " is not on the fairway: the ball, " + At(b.X, b.Y) + " to " +
                                    At(b.X + 10, b.Y + 10) + ", covers " + At(x, y) + ", " +
                                    (OnWall(x, y) ? "a wall" : InArea(x, y) ? "outside the walls" : OffArea(x, y)),
              ball);
        return false;
      }
    for (const auto& [x, y] : cup_) {
      if (x >= b.X && x <= b.X + 10 && y >= b.Y && y <= b.Y + 10) {
        Fault(source_.ballLine, where + " lies on the cup: the ball starts in it", ball);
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
    // Where the ball's centre can be from the start (kFromStart), and from
    // the cup (kFromCup).
    constexpr char kFromStart = 1, kFromCup = 2;
    w_.seen.assign(static_cast<std::size_t>(W * H), 0);
    const auto spread = [&](int fromX, int fromY, char mark) {
      std::vector<std::pair<int, int>> todo;
      if (clear(fromX, fromY)) {
        w_.seen[Index(fromX, fromY)] = mark;
        todo.emplace_back(fromX, fromY);
      }
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (mark == kFromStart && x == hole_.Cup.X && y == hole_.Cup.Y) return true;
        const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& [nx, ny] : next) {
          if (nx < 0 || ny < 0 || nx >= W || ny >= H || w_.seen[Index(nx, ny)] || !clear(nx, ny)) continue;
          w_.seen[Index(nx, ny)] = mark;
          todo.emplace_back(nx, ny);
        }
      }
      return false;
    };
    if (spread(hole_.Ball.X + 5, hole_.Ball.Y + 5, kFromStart)) return;
    spread(hole_.Cup.X, hole_.Cup.Y, kFromCup);
    // The narrow place: the fairway's shortest way from where the ball gets
    // to where the cup can be reached from, which the ball cannot pass.
    w_.from.assign(w_.seen.size(), -1);
    std::vector<int> todo;
    for (std::size_t i = 0; i < w_.seen.size(); ++i)
      if (w_.seen[i] == kFromStart) todo.push_back(static_cast<int>(i));
    int reached = -1;
    for (std::size_t next = 0; next < todo.size() && reached < 0; ++next) {
      const int i = todo[next], x = i % W, y = i / W;
      const std::pair<int, int> around[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& [nx, ny] : around) {
        if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
        const std::size_t j = Index(nx, ny);
        if (w_.seen[j] == kFromStart || w_.from[j] >= 0 || !w_.fairway[j]) continue;
        w_.from[j] = i;
        if (w_.seen[j] == kFromCup) {
          reached = static_cast<int>(j);
          break;
        }
        todo.push_back(static_cast<int>(j));
      }
    }
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int i = reached; i >= 0 && w_.seen[static_cast<std::size_t>(i)] != kFromStart;
         i = w_.from[static_cast<std::size_t>(i)]) {
      if (w_.seen[static_cast<std::size_t>(i)] == kFromCup) continue;
      x0 = std::min(x0, i % W), x1 = std::max(x1, i % W);
      y0 = std::min(y0, i / W), y1 = std::max(y1, i / W);
    }
    const CourseMark narrow = x1 >= 0 ? CourseMark{x0, y0, x1 - x0 + 1, y1 - y0 + 1} : Mark(hole_.Cup.X, hole_.Cup.Y);
    Fault(source_.cupLine,
          "the cup at " + At(hole_.Cup.X, hole_.Cup.Y) + " cannot be reached from the start: the way is too narrow " +
              "for the ball at " + Where(narrow) + ": it needs 11 pixels between the walls",
          narrow);
  }

  int number_;
  const CourseSource::Hole& source_;
  const course::HoleLayout& hole_;
  Workspace& w_;
  CourseProblems& problems_;
  std::vector<std::pair<int, int>> cup_;
};

}  // namespace

void CheckHoles(const CourseSource& source, CourseProblems& problems) {
  const auto made = MakeCourse(source);
  Workspace work;
  for (const CourseSource::Hole& hole : source.holes) {
    if (hole.number < 1 || hole.number > course::kHoleCount) continue;
    HoleCheck(hole.number, hole, made->Holes()[static_cast<std::size_t>(hole.number - 1)], work, problems).Run();
  }
}

void CheckCourse(const CourseSource& source, CourseProblems& problems) {
  if (source.holes.size() != course::kHoleCount) return;
  CheckHoles(source, problems);
}

}  // namespace host
