// The shot finder: a beam search over whole strokes, each played with the
// game's own roll on the hole as the game draws it.
#include "host/course_files/shot_finder.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <numeric>
#include <ostream>
#include <set>
#include <sstream>

#include "game/game.h"
#include "platform/quiet_machine.h"
#include "screens/screens.h"
#include "stroke/stroke.h"

namespace host {
namespace {

// A gauge left to run: its last line, which the game takes as the count.
constexpr int kFullSpeed = 69;
constexpr int kFullSpin = 99;

constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;

struct Outcome {
  int restX, restY;
  bool inCup;
  bool holed;
};

// One hole on a machine of its own, drawn as at the start of a round.
struct Table : platform::QuietMachine {
  game::GameState s;
  int hole = 0;
  course::Point cup;
  std::vector<int> distance;  // steps from the cup for every ball centre; -1 unreachable

  Table(const course::Course& course, int holeNo) : hole(holeNo) {
    s.Course = &course;
    cup = course.Holes()[static_cast<std::size_t>(holeNo - 1)].Cup;
    screens::InitScreen(s, p);
    if (hole > 1) game::WipePlayfield(gfx);
    course::DrawHole(s, gfx, hole);
    // Walking distance from the cup over everything that is not wall.
    distance.assign(static_cast<std::size_t>(W * H), -1);
    std::deque<int> todo{cup.Y * W + cup.X};
    distance[static_cast<std::size_t>(todo.front())] = 0;
    while (!todo.empty()) {
      const int at = todo.front();
      todo.pop_front();
      const int x = at % W, y = at / W;
      const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (auto [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
        const auto k = static_cast<std::size_t>(ny * W + nx);
        if (distance[k] >= 0 || gfx.GetPixel(nx, ny) == course::kWallColour) continue;
        distance[k] = distance[static_cast<std::size_t>(at)] + 1;
        todo.push_back(static_cast<int>(k));
      }
    }
  }

  int DistanceOf(int ballX, int ballY) const {
    const int x = ballX + 5, y = ballY + 5;
    if (x < 0 || y < 0 || x >= W || y >= H) return -1;
    return distance[static_cast<std::size_t>(y * W + x)];
  }

  // Whether the ring can get to the place a shot aims at.
  static bool Reachable(int ballX, int ballY, const Shot& sh) {
    const int x0 = ballX, y0 = ballY - stroke::kAimStep;
    for (int i = 0; i < std::abs(sh.a); ++i) {
      const int x = x0 + stroke::kAimStep * i * (sh.a < 0 ? -1 : 1);
      if (sh.a < 0 ? !(x > stroke::kAimLeftBound) : !(x < stroke::kAimRightBound)) return false;
    }
    for (int i = 0; i < std::abs(sh.b); ++i) {
      const int y = y0 + stroke::kAimStep * i * (sh.b < 0 ? -1 : 1);
      if (sh.b < 0 ? !(y > stroke::kAimTopBound) : !(y < stroke::kAimBottomBound)) return false;
    }
    return true;
  }

  Outcome Play(int ballX, int ballY, const Shot& sh) {
    s.HoleNo = static_cast<std::int16_t>(hole);
    s.BallX = static_cast<std::int16_t>(ballX);
    s.BallY = static_cast<std::int16_t>(ballY);
    s.AimX = static_cast<std::int16_t>(ballX + stroke::kAimStep * sh.a);
    s.AimY = static_cast<std::int16_t>(ballY - stroke::kAimStep + stroke::kAimStep * sh.b);
    s.Power = static_cast<std::int16_t>(sh.speed);
    s.Spin = (sh.spin - 48) / 20000.0;
    gfx.PutImage(s.BallX, s.BallY, s.BallImage, platform::PutMode::Xor);
    int cupAtX = 0, cupAtY = 0;
    platform::RunWithoutWaiting(stroke::RollBall(s, p, {}, [&](const stroke::RollStep& st) {
      if (st.cupFound) cupAtX = st.cupX, cupAtY = st.cupY;
    }));
    const int dx = cupAtX - cup.X, dy = cupAtY - cup.Y;
    const bool inCup = s.HoleDone && dx * dx + dy * dy <= 81;
    return {s.BallX, s.BallY, inCup, s.HoleDone};
  }
};

std::vector<Shot> Candidates(int reach, bool fullGauges) {
  // Ring offsets by direction, nearest first; a farther ring in the same
  // direction adds nothing, except straight up or down, where the distance
  // itself sets the speed.
  std::vector<std::pair<int, int>> aims;
  for (int a = -reach; a <= reach; ++a)
    for (int b = -reach; b <= reach; ++b) {
      const int dx = -10 * a, dy = 10 - 10 * b;  // ball minus ring
      if (dx == 0 || std::gcd(std::abs(dx / 10), std::abs(dy / 10)) == 1) aims.emplace_back(a, b);
    }
  std::stable_sort(aims.begin(), aims.end(), [](auto l, auto r) {
    return std::max(std::abs(l.first), std::abs(l.second)) < std::max(std::abs(r.first), std::abs(r.second));
  });
  std::vector<int> spins = {48, 38, 58, 28, 68, 18, 78, 8, 88, 98, 1};
  std::vector<int> speeds = {66, 55, 44, 33, 22, 11};
  if (fullGauges) spins = {kFullSpin}, speeds = {kFullSpeed};
  std::vector<Shot> out;
  for (int spin : spins)
    for (int speed : speeds)
      for (auto [a, b] : aims) out.push_back({a, b, speed, spin});
  return out;
}

struct Node {
  int ballX, ballY;
  std::vector<Shot> shots;
};

}  // namespace

std::optional<std::vector<Shot>> FindShots(const course::Course& course, int hole, const ShotSearch& search,
                                           std::ostream* progress) {
  if (hole < 1 || hole > course::kHoleCount) return std::nullopt;
  const std::vector<Shot> cands = Candidates(search.reach, search.fullGauges);
  Table t(course, hole);
  std::vector<Node> level = {{t.s.BallX, t.s.BallY, {}}};
  std::set<std::pair<int, int>> visited = {{t.s.BallX, t.s.BallY}};
  for (int d = 1; d <= search.depth; ++d) {
    struct Rest {
      int dist;
      Node node;
    };
    std::vector<Rest> rests;
    for (const auto& n : level) {
      for (const auto& sh : cands) {
        if (!Table::Reachable(n.ballX, n.ballY, sh)) continue;
        const Outcome r = t.Play(n.ballX, n.ballY, sh);
        auto shots = n.shots;
        shots.push_back(sh);
        if (r.inCup) return shots;
        if (r.holed) continue;  // dropped outside the course
        const int dist = t.DistanceOf(r.restX, r.restY);
        if (dist < 0 || visited.count({r.restX, r.restY})) continue;
        visited.insert({r.restX, r.restY});
        rests.push_back({dist, {r.restX, r.restY, std::move(shots)}});
      }
    }
    std::sort(rests.begin(), rests.end(), [](const Rest& l, const Rest& r) { return l.dist < r.dist; });
    level.clear();
    for (std::size_t i = 0; i < rests.size() && static_cast<int>(i) < search.beam; ++i) {
      level.push_back(rests[i].node);
      if (progress)
        *progress << "  hole " << hole << ", stroke " << d << ": rest (" << rests[i].node.ballX << ", "
                  << rests[i].node.ballY << "), " << rests[i].dist << " from the cup\n";
    }
  }
  return std::nullopt;
}

std::string StrokeKeys(const Shot& sh) {
  std::ostringstream k;
  int a = sh.a, b = sh.b;
  const auto put = [&](const char* name) { k << name << ' '; };
  while (a < 0 && b < 0) put("Home"), ++a, ++b;
  while (a > 0 && b < 0) put("PgUp"), --a, ++b;
  while (a < 0 && b > 0) put("End"), ++a, --b;
  while (a > 0 && b > 0) put("PgDn"), --a, --b;
  for (; a < 0; ++a) put("Left");
  for (; a > 0; --a) put("Right");
  for (; b < 0; ++b) put("Up");
  for (; b > 0; --b) put("Down");
  // Line k of a gauge is tested k*10 ms after the key before it was read;
  // a full gauge has no key.
  k << "Enter";
  if (sh.speed != kFullSpeed || sh.spin != kFullSpin) k << " +" << sh.speed * 10 << " Space +" << sh.spin * 10 << " Space";
  return k.str();
}

}  // namespace host
