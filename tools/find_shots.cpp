// Finds a way round the nine courses: for each hole, shots (ring position,
// speed count, spin count) that bring the ball into the cup in few strokes,
// played in-process with the game's own roll. Prints a key script for the
// headless runner, one line per stroke.
//
//   find_shots [--holes 1-9] [--reach 20] [--beam 6] [--depth 4] [--gauges full] [--out FILE]
//
// --gauges full plays every stroke with both gauges run full (speed 69,
// spin 99): no key stops them, so the strokes come out the same whatever the
// pace of the hand that aims (a gamepad's test in real time).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "course/course.h"
#include "game/game.h"
#include "platform/quiet_machine.h"
#include "screens/screens.h"
#include "stroke/stroke.h"

namespace {

class LastStroke : public platform::EventSink {
 public:
  platform::StrokeEvent last;
  void Stroke(const platform::StrokeEvent& e) override { last = e; }
};

struct Cup {
  int x, y;
};
constexpr std::array<Cup, 9> kCups = {{{100, 63}, {430, 60}, {100, 113}, {430, 60}, {100, 65},
                                       {430, 60}, {92, 75}, {365, 245}, {575, 142}}};

struct Shot {
  int a = 0, b = 0;  // ring steps from its start: right and down
  int speed = 0, spin = 0;
};
struct Outcome {
  int restX, restY;
  bool inCup;
  bool holed;
};

struct Table {
  platform::Graphics gfx;
  platform::NoKeys keys;
  platform::StillClock clock;
  platform::SilentSpeaker speaker{clock};
  platform::NoRecordFile file;
  platform::QuietConsole console;
  LastStroke events;
  platform::Platform p{gfx, keys, clock, speaker, file, console, events};
  game::GameState s;
  int hole = 0;
  std::vector<int> distance;  // steps from the cup for every ball centre; -1 unreachable

  explicit Table(int holeNo) : hole(holeNo) {
    screens::InitScreen(s, p);
    if (hole > 1) game::WipePlayfield(gfx);
    course::DrawHole(s, gfx, hole);
    // Walking distance from the cup over everything that is not wall.
    distance.assign(platform::kScreenWidth * platform::kScreenHeight, -1);
    const Cup c = kCups[hole - 1];
    std::deque<int> todo{c.y * platform::kScreenWidth + c.x};
    distance[todo.front()] = 0;
    while (!todo.empty()) {
      const int at = todo.front();
      todo.pop_front();
      const int x = at % platform::kScreenWidth, y = at / platform::kScreenWidth;
      const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (auto [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= platform::kScreenWidth || ny >= platform::kScreenHeight) continue;
        const int k = ny * platform::kScreenWidth + nx;
        if (distance[k] >= 0 || gfx.GetPixel(nx, ny) == 12) continue;
        distance[k] = distance[at] + 1;
        todo.push_back(k);
      }
    }
  }

  int DistanceOf(int ballX, int ballY) const {
    const int x = ballX + 5, y = ballY + 5;
    if (x < 0 || y < 0 || x >= platform::kScreenWidth || y >= platform::kScreenHeight) return -1;
    return distance[y * platform::kScreenWidth + x];
  }

  // The ring position a shot aims at, if the ring can get there.
  static bool Reachable(int ballX, int ballY, const Shot& sh) {
    const int x0 = ballX, y0 = ballY - 10;
    for (int i = 0; i < std::abs(sh.a); ++i) {
      const int x = x0 + 10 * i * (sh.a < 0 ? -1 : 1);
      if (sh.a < 0 ? !(x > 5) : !(x < 620)) return false;
    }
    for (int i = 0; i < std::abs(sh.b); ++i) {
      const int y = y0 + 10 * i * (sh.b < 0 ? -1 : 1);
      if (sh.b < 0 ? !(y > 10) : !(y < 330)) return false;
    }
    return true;
  }

  Outcome Play(int ballX, int ballY, const Shot& sh) {
    s.HoleNo = static_cast<std::int16_t>(hole);
    s.BallX = static_cast<std::int16_t>(ballX);
    s.BallY = static_cast<std::int16_t>(ballY);
    s.AimX = static_cast<std::int16_t>(ballX + 10 * sh.a);
    s.AimY = static_cast<std::int16_t>(ballY - 10 + 10 * sh.b);
    s.Power = static_cast<std::int16_t>(sh.speed);
    s.Spin = (sh.spin - 48) / 20000.0;
    gfx.PutImage(s.BallX, s.BallY, s.BallImage, platform::PutMode::Xor);
    int cupAtX = 0, cupAtY = 0;
    platform::RunWithoutWaiting(stroke::RollBall(s, p, {}, [&](const stroke::RollStep& st) {
      if (st.cupFound) cupAtX = st.cupX, cupAtY = st.cupY;
    }));
    const Cup c = kCups[hole - 1];
    const bool inCup = s.HoleDone && (cupAtX - c.x) * (cupAtX - c.x) + (cupAtY - c.y) * (cupAtY - c.y) <= 81;
    return {s.BallX, s.BallY, inCup, s.HoleDone};
  }
};

struct Options {
  int firstHole = 1, lastHole = 9;
  int reach = 20, beam = 6, depth = 4;
  bool fullGauges = false;
  std::string out;
};

std::vector<Shot> Candidates(int reach, bool fullGauges) {
  // Ring offsets by direction, nearest first; a farther ring in the same
  // direction adds nothing, except straight up or down, where the distance
  // itself sets the speed.
  std::vector<std::pair<int, int>> aims;
  for (int a = -reach; a <= reach; ++a)
    for (int b = -reach; b <= reach; ++b) {
      const int dx = -10 * a, dy = 10 - 10 * b;  // ball minus ring
      if (dx == 0 || std::gcd(std::abs(dx / 10), std::abs(dy / 10)) == 1)
        aims.emplace_back(a, b);
    }
  std::stable_sort(aims.begin(), aims.end(), [](auto l, auto r) {
    return std::max(std::abs(l.first), std::abs(l.second)) < std::max(std::abs(r.first), std::abs(r.second));
  });
  std::vector<int> spins = {48, 38, 58, 28, 68, 18, 78, 8, 88, 98, 1};
  std::vector<int> speeds = {66, 55, 44, 33, 22, 11};
  if (fullGauges) spins = {99}, speeds = {69};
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

std::optional<std::vector<Shot>> SolveHole(int hole, const Options& o, const std::vector<Shot>& cands) {
  Table t(hole);
  std::vector<Node> level = {{t.s.BallX, t.s.BallY, {}}};
  std::set<std::pair<int, int>> visited = {{t.s.BallX, t.s.BallY}};
  for (int d = 1; d <= o.depth; ++d) {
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
    for (std::size_t i = 0; i < rests.size() && static_cast<int>(i) < o.beam; ++i) {
      level.push_back(rests[i].node);
      std::fprintf(stderr, "  hole %d, stroke %d: rest (%d, %d), %d from the cup\n", hole, d,
                   rests[i].node.ballX, rests[i].node.ballY, rests[i].dist);
    }
  }
  return std::nullopt;
}

std::string StrokeKeys(const Shot& sh, bool fullGauges) {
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
  if (!fullGauges) k << " +" << sh.speed * 10 << " Space +" << sh.spin * 10 << " Space";
  return k.str();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i], val = argv[i + 1];
    if (opt == "--holes") {
      const auto dash = val.find('-');
      o.firstHole = std::stoi(val.substr(0, dash));
      o.lastHole = dash == std::string::npos ? o.firstHole : std::stoi(val.substr(dash + 1));
    } else if (opt == "--reach") {
      o.reach = std::stoi(val);
    } else if (opt == "--beam") {
      o.beam = std::stoi(val);
    } else if (opt == "--depth") {
      o.depth = std::stoi(val);
    } else if (opt == "--gauges" && val == "full") {
      o.fullGauges = true;
    } else if (opt == "--out") {
      o.out = val;
    } else {
      std::cerr << "usage: find_shots [--holes 1-9] [--reach 20] [--beam 6] [--depth 4] [--gauges full] [--out FILE]\n";
      return 2;
    }
  }
  const auto cands = Candidates(o.reach, o.fullGauges);
  std::ostringstream script;
  script << "# Nine holes, each played into the cup; made by tools/find_shots.cpp.\n"
         << (o.fullGauges ? "# Per stroke: the ring's moves, Enter, then both gauges run full.\n"
                          : "# Per stroke: the ring's moves, Enter, then the speed and spin gauges\n"
                            "# stopped after line N by +N*10 Space.\n")
         << "# The round's total then goes to the score board.\n";
  int total = 0;
  bool all = true;
  for (int hole = o.firstHole; hole <= o.lastHole; ++hole) {
    const auto shots = SolveHole(hole, o, cands);
    if (!shots) {
      std::fprintf(stderr, "hole %d: no way into the cup found\n", hole);
      script << "# hole " << hole << ": no way found\n";
      all = false;
      continue;
    }
    total += static_cast<int>(shots->size());
    script << "# hole " << hole << ": " << shots->size() << (shots->size() == 1 ? " stroke\n" : " strokes\n");
    for (const auto& sh : *shots) script << StrokeKeys(sh, o.fullGauges) << "\n";
    std::fprintf(stderr, "hole %d: %zu strokes\n", hole, shots->size());
  }
  script << "# " << total << " strokes in all\n";
  if (o.out.empty()) {
    std::cout << script.str();
  } else {
    std::ofstream(o.out) << script.str();
  }
  return all ? 0 : 1;
}
