// The options of minibana, their help text, and the checks CLI11 does not do.
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "app/settings.h"
#include "host/run/exit_codes.h"

namespace app {
namespace {

constexpr int kUsage = host::exit_code::kUsage;

// What a player needs first: the keys. The options follow.
constexpr const char* kDescription = R"(minibana: minigolf, nine holes, on a 640x350 screen with 16 colours.

Play keys:
  Arrows, Home End PgUp PgDn  move the aiming ring (the keypad too)
  Enter or Space              confirm the aim; stop the speed gauge, then the spin gauge
  Esc                         abandon the round while aiming; end the game on the score board
  letters, Backspace, Enter   write your name on the score board
  F11 or Alt+Enter            full screen on and off
  F12                         save a screenshot (in the pictures folder)
  Tab, held                   the round's card over the picture
  Pause                       sound off and on (the keyboard's mute key too)
  Ctrl+F11, Ctrl+F12          quieter, louder (the keyboard's volume keys too)
Gamepad:
  D-pad or left stick         move the ring (held: repeats; a corner: diagonally)
  A                           confirm the aim; stop each gauge; a new round from the board
  B, twice                    Esc (the first B only asks, in the window's title)
  Start                       Enter; a pad types no name (Start leaves it empty)
The window remembers full screen and the sound in ~/.config/minibana/minibana.conf;
the scores are kept in ~/.local/share/minibana/GOLF.QO; mappings for a gamepad that SDL
does not know go in ~/.config/minibana/gamecontrollerdb.txt (see man minibana).
)";

constexpr const char* kFooter = R"(Key scripts (--keys): tokens separated by white space, # starts a comment.
  Up Down Left Right Home End PgUp PgDn Ins Del Enter Space Esc Backspace Tab F1..F10
  Pad0..Pad9 Pad. PadEnter Pad* Pad- Pad+ Pad/   the keypad, as NumLock stands
  numlock:on numlock:off   NumLock for the keypad keys that follow (off at first)
  ctrl+KEY alt+KEY shift+KEY   as the BIOS gave them: ctrl+Left alt+A shift+Tab
              ctrl+[ ctrl+Break; KEY also A..Z 0..9 - = [ ] \ ; ' ` , . /
  "text"      types each character (UTF-8, as code page 437)
  code:N      the single key code N (0-255)
  +MS KEY     presses KEY MS milliseconds of game time after the game read the
              previous key; a key without +MS is pressed when the game waits
  snap:FILE   writes the screen as a PNG when the game next waits for a key
A headless run ends when the game waits for a key and the script is used up.

Exit status: 0 when the game or the key script ended, 1 when an output could not
be written, 2 for a bad command line or key script, 3 when the run was stopped
(--max-game-time), or the game's own exit code.
)";

}  // namespace

// Binds each option to a field of `o` or to a local, lets CLI11 fill them in, then makes the
// checks that span options or need their own wording. CLI11 keeps references to the bound
// variables and writes through them during parse(), so they must all be declared before that call
// and outlive it. A return whose `options` is empty tells main not to start a host.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  host::RunOptions o;
  CLI::App cli(kDescription, "minibana");
  cli.footer(kFooter);
  cli.set_version_flag("--version", std::string("minibana ") + MINIBANA_VERSION);

  // The choice of host is an enum in RunOptions, which a flag cannot fill, so the flag lands in
  // this local and is turned into the enum after parsing.
  bool headless = false;
  cli.add_flag("--headless", headless, "Play without window or sound, keys from --keys, on game time");
  cli.add_option("--course", o.coursePath, "Play the nine holes of a course file (see docs/courses.md)")
      ->type_name("FILE");
  cli.add_option("--hole", o.hole,
                 "Play hole N of the course alone, to the cup or Esc; the course file may hold only some holes")
      ->type_name("N")
      ->check(CLI::Range(1, 9).description(""));
  // Kept out of RunOptions because checking a course is not a run: the path travels back in
  // CommandLine::checkCourse.
  std::string checkCourse;
  cli.add_option("--check-course", checkCourse,
                 "Check a course file: its faults as FILE:LINE, a warning for a hole the shot finder cannot hole; "
                 "plays nothing")
      ->type_name("FILE");
  cli.add_option("--keys", o.keysPath, "Key script to play (- for standard input)")->type_name("FILE");
  cli.add_option("--screenshot", o.screenshotPath, "Write the screen as a PNG when the run ends")
      ->type_name("OUT.png");
  cli.add_option("--log", o.logPath, "Write game events as JSON lines")->type_name("OUT.jsonl");
  cli.add_option("--audio", o.audioPath, "Write the speaker's sound as a WAV file")->type_name("OUT.wav");
  cli.add_option("--scores", o.scoresPath,
                 "Score file; the window keeps its own in the data folder, a headless run GOLF.QO in the current "
                 "folder")
      ->type_name("PATH");
  // capture_default_str() reads the bound variable at this moment, so the help shows the default
  // RunOptions gave it. A default changed after this call would not show up there.
  cli.add_option("--max-game-time", o.maxGameTimeSeconds, "Stop a headless run after this much game time")
      ->type_name("SECONDS")
      ->capture_default_str();

  cli.add_option("--record", o.recordPath, "Write the keys played in the window as a key script")
      ->type_name("FILE");
  cli.add_option("--players", o.players,
                 "Two to four players taking turns on each hole, names separated by commas (\"Ann,Bo,Cy\")")
      ->type_name("NAMES");
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen (--fullscreen=no for a window)");
  // Held as text so that the range and the whole-number rule can be checked below with one message
  // naming both. While it is empty, o.scale keeps the default of RunOptions.
  std::string scale;
  cli.add_option("--scale", scale, "Zoom the window by a whole number, as far as the desktop allows (0 fits)")
      ->type_name("N");
  // Must hold "on" before the option is registered: it is both the default shown in the help and
  // the value compared after parsing, when no --aspect was given.
  std::string aspect = "on";
  cli.add_option("--aspect", aspect, "Show the screen at its old 4:3 shape")
      ->type_name("on|off")
      ->check(CLI::IsMember({"on", "off"}).description(""))
      ->capture_default_str();
  cli.add_flag("--mute", o.mute, "No sound (--mute=no for sound)");
  cli.add_option("--volume", o.volume, "Loudness in percent")
      ->type_name("V")
      ->check(CLI::Range(0, 100).description(""))
      ->capture_default_str();

  // CLI11 reports help and version by throwing too. Success derives from ParseError, so its
  // handler has to stand first; in the other order --help would be reported as a bad command line
  // and end with kUsage. For Success, exit() prints the text to `out` and gives the status to end
  // with.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    return {std::nullopt, cli.exit(e, out, err), {}, {}};
  } catch (const CLI::ParseError& e) {
    err << "minibana: " << e.what() << "\nRun with --help for more information.\n";
    return {std::nullopt, kUsage, {}, {}};
  }
  // IsMember has already refused every word but "on" and "off", so anything unequal to "on" here
  // is "off".
  o.aspect = aspect == "on";
  if (!scale.empty()) {
    // When stoi throws, because there is no number or it does not fit an int, `used` stays 0 and
    // `n` stays -1, so the test below refuses the text. `used` also catches trailing characters:
    // "3x" converts to 3 but uses 1 of 2 characters. "12" is used whole and fails only because it
    // is above kMaxScale, 10.
    std::size_t used = 0;
    int n = -1;
    try {
      n = std::stoi(scale, &used);
    } catch (const std::exception&) {
    }
    if (used != scale.size() || n < 0 || n > kMaxScale) {
      err << "minibana: --scale " << scale << ": the zoom is a whole number from 1 to " << kMaxScale
          << ", or 0 to fit the desktop\n";
      return {std::nullopt, kUsage, {}, {}};
    }
    o.scale = n;
  }

  // Negating "greater than" refuses 0, negative values and anything that compares false, as a NaN
  // does. This test and the next come before the --check-course branch, so they hold for a course
  // check as well.
  if (!(o.maxGameTimeSeconds > 0)) {
    err << "minibana: --max-game-time needs a positive number of seconds\n";
    return {std::nullopt, kUsage, {}, {}};
  }
  // Without a name there is no file to keep the scores in, and the game
  // would lose every round without a word.
  if (o.scoresPath.empty()) {
    err << "minibana: --scores needs a file name\n";
    return {std::nullopt, kUsage, {}, {}};
  }
  // Leaves `options` empty and the status at kOk. main therefore has to look at checkCourse before
  // it looks at `options`, or the check would end silently with success. Returning here also means
  // that a course check needs no --keys, even beside --headless.
  if (!checkCourse.empty()) {
    CommandLine check;
    check.checkCourse = checkCourse;
    return check;
  }
  // scoresPath is filled in even when the option is absent, so only the option count tells a path
  // the player named from the default.
  o.scoresNamed = cli.count("--scores") > 0;
  if (headless) o.host = host::Host::kHeadless;
  if (o.host == host::Host::kHeadless && o.keysPath.empty()) {
    err << "minibana: --headless needs --keys FILE (a key script, or - for standard input)\n";
    return {std::nullopt, kUsage, {}, {}};
  }
  // Collects the names that ApplySettings looks up to let the command line win. With --scale 3 the
  // list holds "--scale", and a "scale = 5" in the settings file is passed over. The spelling here
  // must match the strings tested there.
  std::vector<std::string> given;
  for (const char* name : {"--fullscreen", "--scale", "--aspect", "--volume", "--mute", "--scores", "--players"})
    if (cli.count(name) > 0) given.push_back(name);
  return {o, host::exit_code::kOk, given, {}};
}

// Puts a program name in front, since parsing skips argv[0], and passes on to the other overload;
// one argument thus gives an argc of 2. The pointers refer to the strings in `args`, which outlive
// the call.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<const char*> argv{"minibana"};
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
}

}  // namespace app
