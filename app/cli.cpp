// The options of minibana, their help text, and the checks CLI11 does not do.
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace app {
namespace {

constexpr int kUsage = 2;

constexpr const char* kFooter = R"(Key scripts (--keys): tokens separated by white space, # starts a comment.
  Up Down Left Right Home End PgUp PgDn Ins Del Enter Space Esc Backspace Tab F1..F10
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

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  platform::RunOptions o;
  CLI::App cli("minibana: minigolf, nine holes, on a 640x350 screen with 16 colours.", "minibana");
  cli.footer(kFooter);
  cli.set_version_flag("--version", std::string("minibana ") + MINIBANA_VERSION);

  cli.add_flag("--headless", o.headless, "Play without window or sound, keys from --keys, on game time");
  cli.add_option("--keys", o.keysPath, "Key script to play (- for standard input)")->type_name("FILE");
  cli.add_option("--screenshot", o.screenshotPath, "Write the screen as a PNG when the run ends")
      ->type_name("OUT.png");
  cli.add_option("--log", o.logPath, "Write game events as JSON lines")->type_name("OUT.jsonl");
  cli.add_option("--audio", o.audioPath, "Write the speaker's sound as a WAV file")->type_name("OUT.wav");
  cli.add_option("--scores", o.scoresPath, "Score file to use in place of GOLF.QO")
      ->type_name("PATH")
      ->capture_default_str();
  cli.add_option("--max-game-time", o.maxGameTimeSeconds, "Stop a headless run after this much game time")
      ->type_name("SECONDS")
      ->capture_default_str();

  cli.add_option("--record", o.recordPath, "Write the keys played in the window as a key script")
      ->type_name("FILE");
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  cli.add_option("--scale", o.scale, "Zoom the window by a whole number (0 fits)")
      ->type_name("N")
      ->check(CLI::Range(0, 16).description(""));
  std::string aspect = "on";
  cli.add_option("--aspect", aspect, "Show the screen at its old 4:3 shape")
      ->type_name("on|off")
      ->check(CLI::IsMember({"on", "off"}).description(""))
      ->capture_default_str();
  cli.add_flag("--mute", o.mute, "No sound");
  cli.add_option("--volume", o.volume, "Loudness in percent")
      ->type_name("V")
      ->check(CLI::Range(0, 100).description(""))
      ->capture_default_str();

  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    return {std::nullopt, cli.exit(e, out, err)};
  } catch (const CLI::ParseError& e) {
    err << "minibana: " << e.what() << "\nRun with --help for more information.\n";
    return {std::nullopt, kUsage};
  }
  o.aspect = aspect == "on";

  if (!(o.maxGameTimeSeconds > 0)) {
    err << "minibana: --max-game-time needs a positive number of seconds\n";
    return {std::nullopt, kUsage};
  }
  // Without a name there is no file to keep the scores in, and the game
  // would lose every round without a word.
  if (o.scoresPath.empty()) {
    err << "minibana: --scores needs a file name\n";
    return {std::nullopt, kUsage};
  }
  if (o.headless && o.keysPath.empty()) {
    err << "minibana: --headless needs --keys FILE (a key script, or - for standard input)\n";
    return {std::nullopt, kUsage};
  }
  return {o, 0};
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<const char*> argv{"minibana"};
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
}

}  // namespace app
