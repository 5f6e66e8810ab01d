// Everything the command line can ask of a run, for whichever host plays it.
// Plain data: the command line fills it, a host reads what concerns it.
#pragma once

#include <string>

#include "host/course_files/course_identity.h"

namespace host {

// The hosts a run can be played in; main picks the one asked for.
enum class Host {
  kWindow,    // a window (SDL), game time on the wall clock
  kHeadless,  // no window or sound, keys from a key script, on game time
};

struct RunOptions {
  // Which host plays the game.
  Host host = Host::kWindow;

  // A course file played in place of the built-in nine holes; empty: those.
  std::string coursePath;
  // One hole of the course played alone (1..9), as a course maker tries it;
  // 0 plays the game. The course file may then hold only some holes.
  int hole = 0;
  // Key script to play; "-" reads it from standard input.
  std::string keysPath;
  // Outputs written when the run ends; empty means none.
  std::string screenshotPath;  // PNG of the final screen
  std::string logPath;         // JSON lines of game events
  std::string audioPath;       // WAV of the speaker on game time
  // The score file in place of GOLF.QO in the current directory. A
  // course other than the built-in one keeps its scores beside it, in a file
  // named after the course, unless the score file was named (scoresNamed).
  std::string scoresPath = kOriginalScoreFile;
  bool scoresNamed = false;
  // The players of a round for several, as written ("Ann,Bo,Cy"); empty:
  // those a key script names, else the game for one.
  std::string players;
  // A headless run that is still going after this much game time is stopped
  // (a script that never lets the game end, or a game that loops).
  double maxGameTimeSeconds = 36000.0;

  // The window.
  std::string recordPath;  // writes the keys played as a key script
  bool fullscreen = false;
  int scale = 0;           // whole-number zoom; 0 fits the window
  bool aspect = true;      // show the 640x350 screen at its old 4:3 shape
  bool mute = false;
  int volume = 100;        // percent
};

}  // namespace host
