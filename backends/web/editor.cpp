// The course editor's module (site/editor/): what the page's course editor
// asks of the game's own code, so that what it shows and says is what plays.
// A module of its own, fetched only when the editor opens: a player who
// never opens it never loads the shot finder or the drawing of holes apart.
// Strings are UTF-8; a string returned lives until the next call of the same
// function. Coordinates are the game's screen pixels.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "course/course.h"
#include "game/game.h"
#include "game/state.h"
#include "host/course_files/course_check.h"
#include "host/course_files/course_file.h"
#include "host/course_files/course_source.h"
#include "host/course_files/shot_finder.h"
#include "host/course_files/wall_shapes.h"
#include "host/log/json_writer.h"
#include "platform/graphics.h"
#include "platform/quiet_machine.h"
#include "screens/screens.h"

namespace {

using host::JsonWriter;

std::string_view TextOf(const char* bytes, int size) {
  return bytes ? std::string_view(bytes, static_cast<std::size_t>(std::max(size, 0))) : std::string_view();
}

void PointJson(JsonWriter& j, const course::Point& p) {
  j.BeginObject().Key("x").Int(p.X).Key("y").Int(p.Y).EndObject();
}

void ProblemsJson(JsonWriter& j, const host::CourseProblems& problems) {
  j.Key("problems").BeginArray();
  for (const host::CourseProblem& p : problems) {
    j.BeginObject().Key("line").Int(p.line).Key("what").String(p.what).Key("warning").Bool(p.warning).Key("mark");
    if (p.mark) {
      j.BeginObject().Key("x").Int(p.mark->x).Key("y").Int(p.mark->y).Key("w").Int(p.mark->w).Key("h").Int(p.mark->h);
      j.EndObject();
    } else {
      j.Null();
    }
    j.EndObject();
  }
  j.EndArray();
}

void ShapeJson(JsonWriter& j, const host::WallShape& shape) {
  j.BeginObject();
  if (const auto* box = std::get_if<host::WallBox>(&shape)) {
    j.Key("kind").String("box").Key("x0").Int(box->x0).Key("y0").Int(box->y0).Key("x1").Int(box->x1).Key("y1").Int(box->y1);
  } else if (const auto* bar = std::get_if<host::WallBar>(&shape)) {
    j.Key("kind").String("bar").Key("x0").Int(bar->x0).Key("y0").Int(bar->y0).Key("x1").Int(bar->x1).Key("y1").Int(bar->y1);
  } else if (const auto* outline = std::get_if<host::WallOutline>(&shape)) {
    j.Key("kind").String("outline").Key("points").BeginArray();
    for (const auto& [x, y] : outline->points) j.BeginArray().Int(x).Int(y).EndArray();
    j.EndArray();
  }
  j.EndObject();
}

void WallsJson(JsonWriter& j, const std::vector<course::WallData>& walls, bool recognise) {
  j.Key("walls").BeginArray();
  for (const course::WallData& w : walls) {
    j.BeginObject().Key("x").Int(w.X).Key("y").Int(w.Y).Key("commands").String(w.Commands);
    if (recognise) {
      j.Key("shape");
      if (const auto shape = host::RecogniseWall(w)) ShapeJson(j, *shape);
      else j.Null();
    }
    j.EndObject();
  }
  j.EndArray();
}

// The one hole a text holds (the editor sends one at a time), read as any
// hole of a course is; nothing when there is none.
struct OneHole {
  host::CourseSource source;
  host::CourseProblems problems;
  bool faulty = false;  // the text itself has a fault: nothing was checked as drawn
};

OneHole ReadOneHole(std::string_view text, bool check) {
  OneHole one;
  one.source = host::ParseCourse(text, one.problems, host::HoleCount::kAny);
  one.faulty = std::any_of(one.problems.begin(), one.problems.end(), [](const auto& p) { return !p.warning; });
  if (check && !one.faulty) host::CheckHoles(one.source, one.problems);
  return one;
}

// A course of nine holes, all of them `hole`: what the game and the shot
// finder are handed to play that hole alone, by its own number.
std::unique_ptr<const course::Course> CourseOfOne(const host::CourseSource& source, const host::CourseSource::Hole& hole) {
  std::array<course::HoleData, course::kHoleCount> holes;
  holes.fill(hole.data);
  return course::MakeCourse(source.name, holes);
}

// A tolerant reader of the few numbers an editor's shape holds: the integer
// after "key": in `json`, or nothing.
std::optional<int> NumberAfter(std::string_view json, std::string_view key) {
  const std::string quoted = "\"" + std::string(key) + "\"";
  std::size_t at = json.find(quoted);
  if (at == std::string_view::npos) return std::nullopt;
  at = json.find(':', at + quoted.size());
  if (at == std::string_view::npos) return std::nullopt;
  ++at;
  while (at < json.size() && (json[at] == ' ' || json[at] == '\t' || json[at] == '\n')) ++at;
  int value = 0;
  const auto [end, error] = std::from_chars(json.data() + at, json.data() + json.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

// The shape an editor's JSON describes (see ed_shape), or why not.
std::variant<host::WallShape, std::string> ShapeOf(std::string_view json) {
  const auto kindIs = [&](std::string_view kind) {
    return json.find("\"kind\":\"" + std::string(kind) + "\"") != std::string_view::npos ||
           json.find("\"kind\": \"" + std::string(kind) + "\"") != std::string_view::npos;
  };
  if (kindIs("box") || kindIs("bar")) {
    const auto x0 = NumberAfter(json, "x0"), y0 = NumberAfter(json, "y0");
    const auto x1 = NumberAfter(json, "x1"), y1 = NumberAfter(json, "y1");
    if (!x0 || !y0 || !x1 || !y1) return std::string("a box or a bar needs whole numbers x0, y0, x1 and y1");
    if (kindIs("box")) return host::WallShape(host::WallBox{*x0, *y0, *x1, *y1});
    return host::WallShape(host::WallBar{*x0, *y0, *x1, *y1});
  }
  if (kindIs("outline")) {
    const std::size_t at = json.find("\"points\"");
    if (at == std::string_view::npos) return std::string("an outline needs its points");
    host::WallOutline outline;
    std::vector<int> numbers;
    std::size_t i = json.find('[', at);
    int depth = 0;
    for (; i != std::string_view::npos && i < json.size(); ++i) {
      const char c = json[i];
      if (c == '[') ++depth;
      else if (c == ']' && --depth == 0) break;
      else if (c == '-' || (c >= '0' && c <= '9')) {
        int value = 0;
        const auto [end, error] = std::from_chars(json.data() + i, json.data() + json.size(), value);
        if (error != std::errc()) return std::string("an outline's points are whole numbers");
        numbers.push_back(value);
        i = static_cast<std::size_t>(end - json.data()) - 1;
      }
    }
    if (numbers.size() % 2 != 0) return std::string("an outline's points are pairs [x, y]");
    for (std::size_t n = 0; n + 1 < numbers.size(); n += 2) outline.points.push_back({numbers[n], numbers[n + 1]});
    return host::WallShape(std::move(outline));
  }
  return std::string("a wall's shape is a box, a bar or an outline");
}

}  // namespace

extern "C" {

// What a course file holds, any number of holes, as JSON (see
// site/editor/editor.js): its name, each hole's walls (each with the shape
// the editor made it from, where it is one), fill, cup and start, and the
// faults of the text itself. Nothing is checked as drawn.
EMSCRIPTEN_KEEPALIVE const char* ed_parse(const char* bytes, int size) {
  static std::string json;
  host::CourseProblems problems;
  const host::CourseSource source = host::ParseCourse(TextOf(bytes, size), problems, host::HoleCount::kAny);
  JsonWriter j;
  j.BeginObject().Key("name");
  if (source.nameLine > 0) j.String(source.name);
  else j.Null();
  j.Key("holes").BeginArray();
  for (const host::CourseSource::Hole& hole : source.holes) {
    j.BeginObject().Key("number").Int(hole.number);
    WallsJson(j, hole.data.Walls, true);
    j.Key("fill");
    if (hole.seedLine > 0) PointJson(j, hole.data.Seed);
    else j.Null();
    j.Key("cup");
    if (hole.cupLine > 0) PointJson(j, hole.data.Cup);
    else j.Null();
    j.Key("start");
    if (hole.ballLine > 0) PointJson(j, hole.data.Ball);
    else j.Null();
    j.EndObject();
  }
  j.EndArray();
  ProblemsJson(j, problems);
  j.EndObject();
  json = j.Text();
  return json.c_str();
}

// One hole's text checked as any hole of a course is, but for the shot
// finder: {"problems": [...]}, each with the place on the screen it lies.
EMSCRIPTEN_KEEPALIVE const char* ed_check_hole(const char* text) {
  static std::string json;
  const OneHole one = ReadOneHole(text ? text : "", true);
  JsonWriter j;
  j.BeginObject();
  ProblemsJson(j, one.problems);
  j.EndObject();
  json = j.Text();
  return json.c_str();
}

// One hole drawn as the game shows it at its first aim, by the game's own
// drawing: a colour index a pixel, row by row; 0 when the text holds no
// hole. What is missing is left out, and a fill that would run out of the
// walls is not drawn (the check marks the gap).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ed_draw_hole(const char* text) {
  static std::unique_ptr<platform::QuietMachine> machine;
  const OneHole one = ReadOneHole(text ? text : "", true);
  if (one.source.holes.empty()) return nullptr;
  const host::CourseSource::Hole& hole = one.source.holes.front();
  machine = std::make_unique<platform::QuietMachine>();
  platform::Graphics& gfx = machine->gfx;
  game::GameState s;
  const auto played = CourseOfOne(one.source, hole);
  s.Course = played.get();
  screens::InitScreen(s, machine->p);
  game::WipePlayfield(gfx);
  const auto faultAt = [&](int line) {
    return line > 0 && std::any_of(one.problems.begin(), one.problems.end(),
                                   [&](const auto& p) { return !p.warning && p.line == line; });
  };
  const bool walls = !std::any_of(hole.wallLines.begin(), hole.wallLines.end(), faultAt);
  const bool whole = hole.seedLine > 0 && hole.cupLine > 0 && hole.ballLine > 0;
  if (whole && walls && !faultAt(hole.seedLine) && !one.faulty) {
    course::DrawHole(s, gfx, hole.number);
  } else {
    course::SetWallThickness(s, course::kCourseWallThickness);
    gfx.SetColor(course::kWallColour);
    for (const course::WallData& w : hole.data.Walls) course::DrawPath(s, gfx, w.X, w.Y, w.Commands);
    if (hole.cupLine > 0) course::DrawCup(gfx, hole.data.Cup.X, hole.data.Cup.Y);
    s.BallX = hole.data.Ball.X;
    s.BallY = hole.data.Ball.Y;
  }
  if (hole.ballLine > 0) gfx.PutImage(s.BallX, s.BallY, s.BallImage, platform::PutMode::Xor);
  return gfx.Pixels().data();
}

// The red, green and blue of each of the 16 colour indices.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ed_palette() {
  static std::array<std::uint8_t, platform::kPaletteSize * 3> rgb;
  for (int i = 0; i < platform::kPaletteSize; ++i) {
    const std::uint32_t c = platform::EgaToRgb(platform::kDefaultPalette[static_cast<std::size_t>(i)]);
    rgb[static_cast<std::size_t>(i * 3)] = static_cast<std::uint8_t>(c >> 16);
    rgb[static_cast<std::size_t>(i * 3 + 1)] = static_cast<std::uint8_t>(c >> 8);
    rgb[static_cast<std::size_t>(i * 3 + 2)] = static_cast<std::uint8_t>(c);
  }
  return rgb.data();
}

// The wall commands of a shape the editor draws (a box around a fairway, a
// bar, an outline): {"walls": [...]}, or {"error": "why"}.
EMSCRIPTEN_KEEPALIVE const char* ed_shape(const char* shapeJson) {
  static std::string json;
  JsonWriter j;
  j.BeginObject();
  auto shape = ShapeOf(shapeJson ? shapeJson : "");
  if (auto* why = std::get_if<std::string>(&shape)) {
    j.Key("error").String(*why);
  } else {
    auto walls = host::ShapeWalls(std::get<host::WallShape>(shape));
    if (auto* bad = std::get_if<std::string>(&walls)) j.Key("error").String(*bad);
    else WallsJson(j, std::get<std::vector<course::WallData>>(walls), false);
  }
  j.EndObject();
  json = j.Text();
  return json.c_str();
}

// A whole course read as every host reads it (nine holes, checked, no shot
// finder): its problems, and when it can be played its name, hash, score
// file and its text as the game writes it (what a link holds).
EMSCRIPTEN_KEEPALIVE const char* ed_course(const char* bytes, int size) {
  static std::string json;
  host::CourseProblems problems;
  const auto checked = host::ReadCourse(TextOf(bytes, size), problems);
  JsonWriter j;
  j.BeginObject();
  ProblemsJson(j, problems);
  if (checked) {
    j.Key("name").String(checked->course->Name()).Key("hash").String(checked->hash);
    j.Key("scores").String(checked->scoreFile).Key("text").String(host::CourseFileText(*checked->course));
  } else {
    j.Key("name").Null().Key("hash").Null().Key("scores").Null().Key("text").Null();
  }
  j.EndObject();
  json = j.Text();
  return json.c_str();
}

// The shot finder on hole `hole` of a text holding it: {"strokes": N}, or
// {"strokes": null} when it finds no way or the hole cannot be played. It
// takes seconds: the editor calls it in a worker.
EMSCRIPTEN_KEEPALIVE const char* ed_find_shots(const char* text, int hole) {
  static std::string json;
  std::optional<std::size_t> strokes;
  host::CourseProblems problems;
  if (const auto played = host::ReadHole(text ? text : "", hole, problems)) {
    if (const auto shots = host::FindShots(*played->course, hole, host::ShotSearch{})) strokes = shots->size();
  }
  JsonWriter j;
  j.BeginObject().Key("strokes");
  if (strokes) j.Int(static_cast<long long>(*strokes));
  else j.Null();
  j.EndObject();
  json = j.Text();
  return json.c_str();
}

// A course of nine holes for trying hole `hole` of a text that holds it
// (as ed_check_hole's) alone in the game's module (mb_practice): that hole in
// every place, so that it plays by its own number. {"text": "course ..."},
// or {"text": null, "problems": [...]} when the hole cannot be played.
EMSCRIPTEN_KEEPALIVE const char* ed_practice(const char* text, int hole) {
  static std::string json;
  host::CourseProblems problems;
  const auto played = host::ReadHole(text ? text : "", hole, problems);
  JsonWriter j;
  j.BeginObject().Key("text");
  if (played) j.String(host::CourseFileText(*played->course));
  else j.Null();
  ProblemsJson(j, problems);
  j.EndObject();
  json = j.Text();
  return json.c_str();
}

// The most bytes a course file may have.
EMSCRIPTEN_KEEPALIVE int ed_course_limit() { return static_cast<int>(host::kMaxCourseBytes); }

}  // extern "C"
