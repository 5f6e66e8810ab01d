// Finds a way round a course: for each hole, shots (ring position, speed
// count, spin count) that bring the ball into the cup in few strokes, played
// in-process with the game's own roll (host/course_files/shot_finder.h). Prints a key
// script for the headless runner, one line per stroke, that names its course.
//
//   minibana-find-shots [--course FILE] [--holes 1-9] [--reach 20] [--beam 6] [--depth 4] [--gauges full] [--out FILE]
//
// --gauges full plays every stroke with both gauges run full (speed 69,
// spin 99): no key stops them, so the strokes come out the same whatever the
// pace of the hand that aims (a gamepad's test in real time).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "host/course_files/course_file.h"
#include "host/script/key_script.h"
#include "host/run/run_session.h"
#include "host/course_files/shot_finder.h"

int main(int argc, char** argv) {
  host::ShotSearch search;
  int firstHole = 1, lastHole = 9;
  std::string out, coursePath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i], val = argv[i + 1];
    if (opt == "--holes") {
      const auto dash = val.find('-');
      firstHole = std::stoi(val.substr(0, dash));
      lastHole = dash == std::string::npos ? firstHole : std::stoi(val.substr(dash + 1));
    } else if (opt == "--reach") {
      search.reach = std::stoi(val);
    } else if (opt == "--beam") {
      search.beam = std::stoi(val);
    } else if (opt == "--depth") {
      search.depth = std::stoi(val);
    } else if (opt == "--out") {
      out = val;
    } else if (opt == "--course") {
      coursePath = val;
    } else if (opt == "--gauges" && val == "full") {
      search.fullGauges = true;
    } else {
      std::cerr << "usage: minibana-find-shots [--course FILE] [--holes 1-9] [--reach 20] [--beam 6] [--depth 4] [--gauges full] "
                   "[--out FILE]\n";
      return 2;
    }
  }
  host::RunOptions o;
  o.coursePath = coursePath;
  const std::optional<host::CheckedCourse> course = host::ReadAskedCourse(o, std::cerr);
  if (!course) return 2;

  std::ostringstream script;
  script << host::CourseTagLine(course->hash, course->course->Name()) << "\n"
         << "# Nine holes, each played into the cup; made by tools/find_shots.cpp.\n"
         << (search.fullGauges ? "# Per stroke: the ring's moves, Enter, then both gauges run full.\n"
                               : "# Per stroke: the ring's moves, Enter, then the speed and spin gauges\n"
                                 "# stopped after line N by +N*10 Space.\n")
         << "# The round's total then goes to the score board.\n";
  int total = 0;
  bool all = true;
  for (int hole = firstHole; hole <= lastHole; ++hole) {
    const auto shots = host::FindShots(*course->course, hole, search, &std::cerr);
    if (!shots) {
      std::fprintf(stderr, "hole %d: no way into the cup found\n", hole);
      script << "# hole " << hole << ": no way found\n";
      all = false;
      continue;
    }
    total += static_cast<int>(shots->size());
    script << "# hole " << hole << ": " << shots->size() << (shots->size() == 1 ? " stroke\n" : " strokes\n");
    for (const auto& sh : *shots) script << host::StrokeKeys(sh) << "\n";
    std::fprintf(stderr, "hole %d: %zu strokes\n", hole, shots->size());
  }
  script << "# " << total << " strokes in all\n";
  if (out.empty()) {
    std::cout << script.str();
  } else {
    std::ofstream(out) << script.str();
  }
  return all ? 0 : 1;
}
