// Boxes, bars and outlines as wall paths. Each DrawPath direction draws its
// bar at its own offsets from the pen (see docs/courses.md): the recipes here
// are worked out from those, and the tests draw what they write with the
// game's own DrawPath.
#include "host/course_files/wall_shapes.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <utility>

namespace host {
namespace {

constexpr int kThick = course::kCourseWallThickness;
// The longest command: three digits.
constexpr int kMaxLength = 999;
// A course file takes no number further off the screen than this; a shape
// that would need one could never be written.
constexpr int kFarOff = 9999;
// Enough for any outline a screen can hold, and it keeps the crossing check
// (every run against every other) quick whatever the editor hands in.
constexpr std::size_t kMaxCorners = 1000;

using Walls = std::vector<course::WallData>;
using Result = std::variant<Walls, std::string>;
using Corner = std::array<int, 2>;

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
std::string At(const Corner& p) { return At(p[0], p[1]); }

std::string Command(char letter, int length) {
  char text[8];
  std::snprintf(text, sizeof text, "%c%03d", letter, length);
  return text;
}

bool FarOff(int v) { return v < -kFarOff || v > kFarOff; }
const std::string kFarOffWords = "it lies far off the screen (x 0-639, y 0-349)";

// One path, or why its start cannot be written in a course file.
Result OnePath(int x, int y, std::string commands) {
  if (FarOff(x) || FarOff(y)) return kFarOffWords;
  return Walls{{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), std::move(commands)}};
}

Result BoxWalls(const WallBox& b) {
  if (FarOff(b.x0) || FarOff(b.y0) || FarOff(b.x1) || FarOff(b.y1)) return "the box: " + kFarOffWords;
  const int w = b.x1 - b.x0, h = b.y1 - b.y0;
  if (w < 1 || h < 1)
    return "the box's inside is " + std::to_string(std::max(w, 0)) + " x " + std::to_string(std::max(h, 0)) +
           " pixels: it needs at least 1 x 1";
  // The longest commands are the side walls' and the bottom wall's.
  if (h + 12 > kMaxLength || w + 23 > kMaxLength)
    return "the box's inside is " + std::to_string(w) + " x " + std::to_string(h) +
           " pixels: a wall command draws at most 999, so at most " + std::to_string(kMaxLength - 23) + " x " +
           std::to_string(kMaxLength - 12);
  // From the bottom right corner: up the right wall, left along the top,
  // down the left wall, and right under everything, the bottom wall.
  Result r = OnePath(b.x1 - 1, b.y1,
                     Command('U', h + 12) + Command('L', w + 10) + Command('D', h + 12) + Command('R', w + 23));
  if (std::holds_alternative<std::string>(r)) return "the box: " + std::get<std::string>(r);
  return r;
}

Result BarWalls(const WallBar& b) {
  if (FarOff(b.x0) || FarOff(b.y0) || FarOff(b.x1) || FarOff(b.y1)) return "the bar: " + kFarOffWords;
  const int w = b.x1 - b.x0, h = b.y1 - b.y0;
  if (w < 1 || h < 1)
    return "the bar is " + std::to_string(std::max(w, 0)) + " x " + std::to_string(std::max(h, 0)) +
           " pixels: it needs at least 1 each way";
  if (w != kThick && h != kThick)
    return "the bar is " + std::to_string(w) + " x " + std::to_string(h) +
           " pixels: a wall is 12 thick, so one of them must be 12";
  // Upright (a post too): D draws rows pen+1 .. pen+length+1, columns pen .. pen+11.
  // Lying: R draws columns pen .. pen+length, rows pen+1 .. pen+12.
  const bool upright = w == kThick;
  const int length = (upright ? h : w) - 1;
  if (length > kMaxLength)
    return "the bar is " + std::to_string(length + 1) + " pixels long: a wall command draws at most 1000";
  Result r = OnePath(b.x0, b.y0 - 1, Command(upright ? 'D' : 'R', length));
  if (std::holds_alternative<std::string>(r)) return "the bar: " + std::get<std::string>(r);
  return r;
}

int Sign(long long v) { return (v > 0) - (v < 0); }

// A run's direction, a unit step across or up and down.
Corner Step(const Corner& from, const Corner& to) { return {Sign(to[0] - from[0]), Sign(to[1] - from[1])}; }

struct Box {
  int x0, y0, x1, y1;
};

// Where the closed runs a-b and p-q (each across or up and down) meet: the
// corner of their common part nearest the top left; nothing when apart.
std::optional<Corner> Meet(const Corner& a, const Corner& b, const Corner& p, const Corner& q) {
  const int x0 = std::max(std::min(a[0], b[0]), std::min(p[0], q[0]));
  const int x1 = std::min(std::max(a[0], b[0]), std::max(p[0], q[0]));
  const int y0 = std::max(std::min(a[1], b[1]), std::min(p[1], q[1]));
  const int y1 = std::min(std::max(a[1], b[1]), std::max(p[1], q[1]));
  if (x0 > x1 || y0 > y1) return std::nullopt;
  return Corner{x0, y0};
}

// The closed run a-b (across or up and down) meets the open box.
bool RunEnters(const Corner& a, const Corner& b, const Box& r) {
  const int lx = std::min(a[0], b[0]), hx = std::max(a[0], b[0]);
  const int ly = std::min(a[1], b[1]), hy = std::max(a[1], b[1]);
  return lx < r.x1 && hx > r.x0 && ly < r.y1 && hy > r.y0;
}

Result OutlineWalls(const WallOutline& outline) {
  const std::vector<Corner>& pts = outline.points;
  const std::size_t n = pts.size();
  if (n < 4) return "an outline needs at least 4 points; this one has " + std::to_string(n);
  if (n > kMaxCorners)
    return "the outline has " + std::to_string(n) + " points: at most " + std::to_string(kMaxCorners);
  for (const Corner& p : pts)
    if (FarOff(p[0]) || FarOff(p[1])) return "the outline's point " + At(p) + ": " + kFarOffWords;
  for (std::size_t i = 0; i < n; ++i) {
    const Corner& p = pts[i];
    const Corner& q = pts[(i + 1) % n];
    if (p == q)
      return "the outline's points " + std::to_string(i + 1) + " and " + std::to_string((i + 1) % n + 1) +
             " are both " + At(p) + ": a run needs a length; take one of them out";
    if (p[0] != q[0] && p[1] != q[1])
      return "from " + At(p) + " to " + At(q) +
             " is not a straight run: each point shares its x or its y with the one before";
  }

  // The corners: points where the outline turns. A point on a straight run
  // is left out; a run that turns straight back is a fault.
  std::vector<Corner> c;
  for (std::size_t i = 0; i < n; ++i) {
    const Corner in = Step(pts[(i + n - 1) % n], pts[i]);
    const Corner out = Step(pts[i], pts[(i + 1) % n]);
    if (in == out) continue;
    if (in[0] == -out[0] && in[1] == -out[1])
      return "the outline turns straight back on itself at " + At(pts[i]) + ": it must not run over itself";
    c.push_back(pts[i]);
  }
  const std::size_t m = c.size();
  if (m < 4) return "the outline encloses nothing";

  // Runs that are not neighbours must not meet at all: a touch leaves the
  // walls of both ends on top of the fairway, or a fairway in two parts.
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = i + 2; j < m; ++j) {
      if (i == 0 && j == m - 1) continue;
      if (const auto at = Meet(c[i], c[i + 1], c[j], c[(j + 1) % m]))
        return "the outline crosses or touches itself at " + At(*at) + ": its runs must not meet";
    }

  // Twice the signed area: its sign says which side of every run the
  // fairway is on, and which corners point outward.
  long long area2 = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const Corner& p = c[i];
    const Corner& q = c[(i + 1) % m];
    area2 += static_cast<long long>(p[0]) * q[1] - static_cast<long long>(q[0]) * p[1];
  }
  const int turn = Sign(area2);
  auto outward = [&](std::size_t corner) {
    const Corner in = Step(c[(corner + m - 1) % m], c[corner]);
    const Corner out = Step(c[corner], c[(corner + 1) % m]);
    return Sign(static_cast<long long>(in[0]) * out[1] - static_cast<long long>(in[1]) * out[0]) == turn;
  };

  Walls walls;
  for (std::size_t i = 0; i < m; ++i) {
    const Corner& p = c[i];
    const Corner& q = c[(i + 1) % m];
    const Corner d = Step(p, q);
    // The outside lies to the right of the run when the area is positive
    // (y grows downward), to its left otherwise.
    const Corner away = turn > 0 ? Corner{d[1], -d[0]} : Corner{-d[1], d[0]};
    // Along the run, lengthened by a wall's thickness at each outward corner.
    const int pExt = outward(i) ? kThick : 0, qExt = outward((i + 1) % m) ? kThick : 0;
    Box bar{};
    if (d[1] == 0) {
      bar.x0 = d[0] > 0 ? p[0] - pExt : q[0] - qExt;
      bar.x1 = d[0] > 0 ? q[0] + qExt : p[0] + pExt;
      bar.y0 = away[1] < 0 ? p[1] - kThick : p[1];
      bar.y1 = bar.y0 + kThick;
    } else {
      bar.y0 = d[1] > 0 ? p[1] - pExt : q[1] - qExt;
      bar.y1 = d[1] > 0 ? q[1] + qExt : p[1] + pExt;
      bar.x0 = away[0] < 0 ? p[0] - kThick : p[0];
      bar.x1 = bar.x0 + kThick;
    }
    // The bar must lie wholly outside: no run may pass through it.
    for (std::size_t j = 0; j < m; ++j)
      if (RunEnters(c[j], c[(j + 1) % m], bar)) {
        // The run's start brought onto the bar: a point of the run inside it.
        const Corner& a = c[j];
        const Corner near{std::clamp(a[0], bar.x0, bar.x1), std::clamp(a[1], bar.y0, bar.y1)};
        return "the outline comes within 12 pixels of itself near " + At(near) + ": the wall outside the run from " +
               At(p) + " to " + At(q) + " would cover the fairway; keep its parts 12 pixels apart";
      }
    Result one = BarWalls({bar.x0, bar.y0, bar.x1, bar.y1});
    if (std::holds_alternative<std::string>(one))
      return "the wall outside the run from " + At(p) + " to " + At(q) + ": " + std::get<std::string>(one);
    walls.push_back(std::move(std::get<Walls>(one).front()));
  }
  return walls;
}

// The three digits of a command at `at`, or -1.
int Digits(std::string_view text, std::size_t at) {
  int v = 0;
  for (std::size_t i = at; i < at + 3; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

}  // namespace

std::variant<std::vector<course::WallData>, std::string> ShapeWalls(const WallShape& shape) {
  if (const auto* box = std::get_if<WallBox>(&shape)) return BoxWalls(*box);
  if (const auto* bar = std::get_if<WallBar>(&shape)) return BarWalls(*bar);
  return OutlineWalls(std::get<WallOutline>(shape));
}

std::optional<WallShape> RecogniseWall(const course::WallData& wall) {
  const std::string& s = wall.Commands;
  const int x = wall.X, y = wall.Y;
  WallShape guess;
  if (s.size() == 4 && (s[0] == 'D' || s[0] == 'R')) {
    const int n = Digits(s, 1);
    if (n < 0) return std::nullopt;
    guess = s[0] == 'D' ? WallBar{x, y + 1, x + kThick, y + n + 2} : WallBar{x, y + 1, x + n + 1, y + 1 + kThick};
  } else if (s.size() == 16 && s[0] == 'U' && s[4] == 'L' && s[8] == 'D' && s[12] == 'R') {
    const int up = Digits(s, 1), left = Digits(s, 5);
    if (up < 0 || left < 0) return std::nullopt;
    const int w = left - 10, h = up - 12;
    guess = WallBox{x + 1 - w, y - h, x + 1, y};
  } else {
    return std::nullopt;
  }
  // Only what ShapeWalls itself would write: a path that draws the same
  // pixels some other way stays a path.
  const auto walls = ShapeWalls(guess);
  const auto* made = std::get_if<Walls>(&walls);
  if (!made || made->size() != 1 || made->front().X != wall.X || made->front().Y != wall.Y ||
      made->front().Commands != s)
    return std::nullopt;
  return guess;
}

}  // namespace host
