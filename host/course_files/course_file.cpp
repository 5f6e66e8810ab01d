// Reading course files, and telling a course from another.
#include "host/course_files/course_file.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "host/dos/utf8.h"

namespace host {
namespace {

// A file with many faults is most likely not a course file at all: the
// first few say enough.
constexpr std::size_t kMaxProblems = 20;
constexpr std::size_t kMaxNameCharacters = 40;
// A number that far off the screen is a slip, whatever it was meant to be.
constexpr long kFarOff = 9999;

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && Blank(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !Blank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// A word as a message shows it: quoted, and cut when long.
std::string Shown(std::string_view word) {
  constexpr std::size_t kLongest = 24;
  if (word.size() <= kLongest) return "'" + std::string(word) + "'";
  return "'" + std::string(word.substr(0, kLongest)) + "...'";
}

bool IsCommandLetter(char c) { return c == 'U' || c == 'D' || c == 'L' || c == 'R'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `value` in `digits` hex digits (the low ones), as "0F" or "0f".
std::string Hex(std::uint64_t value, int digits, bool upper) {
  const char* const kDigits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return out;
}

// Where a text stops being UTF-8 text that a person wrote: a byte that is
// not UTF-8, a NUL or another control character. Nothing when it is text.
std::optional<std::pair<std::size_t, std::string>> NotText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = i;
    const std::optional<char32_t> c = NextUtf8(text, i);
    const std::string hex = "0x" + Hex(static_cast<unsigned char>(text[at]), 2, true);
    if (!c) return std::pair{at, std::string("the byte ") + hex + " is not UTF-8: a course file is UTF-8 text"};
    if (*c == 0) return std::pair{at, std::string("a NUL byte: a course file is text, not binary data")};
    if ((*c < 0x20 && *c != '\t' && *c != '\n' && *c != '\r') || *c == 0x7F)
      return std::pair{at, std::string("the control character ") + hex + ": a course file is plain text"};
  }
  return std::nullopt;
}

std::size_t Characters(std::string_view utf8) {
  std::size_t n = 0, i = 0;
  while (i < utf8.size()) {
    if (!NextUtf8(utf8, i)) ++i;
    ++n;
  }
  return n;
}

class Parser {
 public:
  Parser(CourseSource& out, CourseProblems& problems) : out_(out), problems_(problems) {}

  void Line(int line, std::string_view text) {
    if (Full()) return;
    line_ = line;
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    const std::vector<std::string_view> words = Words(text);
    if (words.empty()) return;
    lastLine_ = line;
    const std::string_view key = words[0];
    if (key == "course") return NameLine(Trim(Trim(text).substr(key.size())));
    if (tenth_) return;  // a tenth hole has been said; its lines say no more
    if (!sawName_) {
      // Said once; the holes are read all the same.
      Fault("the course's name comes first: begin the file with a line 'course NAME'");
      sawName_ = true;
    }
    if (key == "hole") return HoleLine(words);
    if (key == "path") return PathLine(words);
    if (key == "fill") return PointLine(words, "fill", &CourseSource::Hole::seedLine, &course::HoleData::Seed);
    if (key == "cup") return PointLine(words, "cup", &CourseSource::Hole::cupLine, &course::HoleData::Cup);
    if (key == "start") return PointLine(words, "start", &CourseSource::Hole::ballLine, &course::HoleData::Ball);
    Fault("unknown word " + Shown(key) + ": a line is course, hole, path, fill, cup or start");
  }

  void End() {
    if (Full()) return;
    line_ = std::max(lastLine_, 1);
    if (lastLine_ == 0) return Fault("the file is empty: a course file names its course and holds nine holes");
    if (!sawName_) return Fault("the file has no 'course NAME' line");
    CloseHole();
    if (out_.holes.size() != course::kHoleCount) {
      Fault(out_.holes.empty() ? std::string("the course has no holes: a course has nine")
                               : "the course has " + std::to_string(out_.holes.size()) +
                                     (out_.holes.size() == 1 ? " hole" : " holes") + ": a course has nine");
    }
  }

 private:
  bool Full() const { return problems_.size() >= kMaxProblems; }
  void Fault(std::string what) { FaultAt(line_, std::move(what)); }
  void FaultAt(int line, std::string what) {
    if (!Full()) problems_.push_back({line, std::move(what)});
  }

  void NameLine(std::string_view name) {
    if (sawName_) return Fault("a second 'course' line: a file holds one course");
    sawName_ = true;
    out_.nameLine = line_;
    if (name.empty()) return Fault("the course has no name: write it after 'course'");
    if (Characters(name) > kMaxNameCharacters)
      return Fault("the name is longer than " + std::to_string(kMaxNameCharacters) + " characters");
    out_.name = std::string(name);
  }

  // The hole that lines now belong to; nullptr (said) before the first.
  CourseSource::Hole* Current(std::string_view key) {
    if (!open_) {
      Fault(Shown(key) + " stands before the first 'hole' line");
      return nullptr;
    }
    return &out_.holes.back();
  }

  void HoleLine(const std::vector<std::string_view>& words) {
    CloseHole();
    const std::size_t next = out_.holes.size() + 1;
    if (next > course::kHoleCount) {
      tenth_ = true;
      return Fault("a tenth hole: a course has nine");
    }
    // A hole numbered wrongly is still the next hole.
    if (words.size() != 2)
      Fault("write 'hole " + std::to_string(next) + "': the word and the hole's number");
    else if (words[1] != std::to_string(next))
      Fault("this should be hole " + std::to_string(next) + ", not " + Shown(words[1]) +
            ": number the holes 1 to 9 in order");
    out_.holes.emplace_back();
    out_.holes.back().line = line_;
    open_ = true;
    sawPath_ = false;
  }

  // What a hole still lacks, said at its "hole" line.
  void CloseHole() {
    if (!open_) return;
    open_ = false;
    const CourseSource::Hole& h = out_.holes.back();
    const std::string name = "hole " + std::to_string(out_.holes.size());
    if (!sawPath_) FaultAt(h.line, name + " has no walls: add 'path X Y COMMANDS'");
    if (h.seedLine == 0) FaultAt(h.line, name + " has no fill seed: add 'fill X Y'");
    if (h.cupLine == 0) FaultAt(h.line, name + " has no cup: add 'cup X Y'");
    if (h.ballLine == 0) FaultAt(h.line, name + " has no start: add 'start X Y'");
  }

  std::optional<std::int16_t> Number(std::string_view word, const char* what) {
    long value = 0;
    const char* first = word.data() + (!word.empty() && word[0] == '+' ? 1 : 0);
    const char* last = word.data() + word.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (end != last || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
      Fault(std::string(what) + " " + Shown(word) + " is not a whole number");
      return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range || value < -kFarOff || value > kFarOff) {
      Fault(std::string(what) + " " + Shown(word) + " is far off the screen (x 0-639, y 0-349)");
      return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
  }

  // The x and y after a line's word.
  std::optional<course::Point> XY(const std::vector<std::string_view>& words) {
    const auto x = Number(words[1], "x");
    const auto y = Number(words[2], "y");
    if (!x || !y) return std::nullopt;
    return course::Point{*x, *y};
  }

  void PointLine(const std::vector<std::string_view>& words, const char* key, int CourseSource::Hole::*line,
             course::Point course::HoleData::*point) {
    CourseSource::Hole* h = Current(key);
    if (!h) return;
    if (words.size() != 3) {
      if (h->*line == 0) h->*line = line_;
      return Fault(std::string("write '") + key + " X Y': the word and two numbers" +
                   (words.size() > 3 ? ", and nothing after them" : ""));
    }
    if (h->*line != 0)
      return Fault(std::string("a second '") + key + "' line in this hole (the first is line " +
                   std::to_string(h->*line) + ")");
    h->*line = line_;  // there, even when its numbers are wrong
    if (const auto p = XY(words)) h->data.*point = *p;
  }

  void PathLine(const std::vector<std::string_view>& words) {
    CourseSource::Hole* h = Current("path");
    if (!h) return;
    sawPath_ = true;
    if (words.size() < 4) return Fault("write 'path X Y COMMANDS': the start point and commands such as U300L150");
    const auto start = XY(words);
    std::string commands;
    for (std::size_t w = 3; w < words.size(); ++w) commands += words[w];
    if (commands.size() > course::kMaxCommandLength)
      return Fault("the path's commands are " + std::to_string(commands.size()) +
                   " characters long: a path holds at most " + std::to_string(course::kMaxCommandLength) + " (" +
                   std::to_string(course::kMaxCommandLength / 4) + " commands)");
    for (std::size_t w = 3; w < words.size(); ++w) {
      const std::string_view word = words[w];
      bool good = word.size() % 4 == 0;
      for (std::size_t i = 0; good && i < word.size(); i += 4)
        good = IsCommandLetter(word[i]) && IsDigit(word[i + 1]) && IsDigit(word[i + 2]) && IsDigit(word[i + 3]);
      if (!good)
        return Fault(Shown(word) + " is not a run of commands: each is U, D, L or R and three digits, as U300L150");
    }
    if (!start) return;
    h->data.Walls.push_back({start->X, start->Y, std::move(commands)});
    h->wallLines.push_back(line_);
  }

  CourseSource& out_;
  CourseProblems& problems_;
  int line_ = 1;
  int lastLine_ = 0;  // the last line with anything on it
  bool sawName_ = false;
  bool open_ = false;  // the last hole takes lines
  bool tenth_ = false;
  bool sawPath_ = false;  // the open hole has a path line, good or not
};

// ---- Checking the holes' drawing -------------------------------------------------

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

bool Faulty(const CourseProblems& problems) {
  return std::any_of(problems.begin(), problems.end(), [](const CourseProblem& p) { return !p.warning; });
}

std::string Pair(course::Point p) { return std::to_string(p.X) + " " + std::to_string(p.Y); }

}  // namespace

CourseSource ParseCourse(std::string_view text, CourseProblems& problems) {
  CourseSource out;
  if (text.size() > kMaxCourseBytes) {
    problems.push_back({1, "the file is over " + std::to_string(kMaxCourseBytes) +
                               " bytes long, far longer than a course: is it a course file?"});
    return out;
  }
  if (const auto bad = NotText(text)) {
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(bad->first), '\n'));
    problems.push_back({line, bad->second});
    return out;
  }
  Parser parser(out, problems);
  int line = 1;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    parser.Line(line++, text.substr(start, end - start));
    start = end + 1;
  }
  parser.End();
  std::stable_sort(problems.begin(), problems.end(),
                   [](const CourseProblem& a, const CourseProblem& b) { return a.line < b.line; });
  return out;
}

std::unique_ptr<const course::Course> MakeCourse(const CourseSource& source) {
  std::array<course::HoleData, course::kHoleCount> holes;
  for (std::size_t i = 0; i < holes.size() && i < source.holes.size(); ++i) holes[i] = source.holes[i].data;
  return course::MakeCourse(source.name, holes);
}

void CheckCourse(const CourseSource& source, CourseProblems& problems) {
  if (source.holes.size() != course::kHoleCount) return;
  const auto made = MakeCourse(source);
  Workspace work;
  for (int i = 0; i < course::kHoleCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    HoleCheck(i + 1, source.holes[k], made->Holes()[k], work, problems).Run();
  }
}

std::optional<CheckedCourse> ReadCourse(std::string_view text, CourseProblems& problems) {
  const CourseSource source = ParseCourse(text, problems);
  if (Faulty(problems)) return std::nullopt;
  CheckCourse(source, problems);
  if (Faulty(problems)) return std::nullopt;
  std::shared_ptr<const course::Course> c = MakeCourse(source);
  return CheckedCourse{c, ShortCourseHash(*c), CourseScoreFile(*c)};
}

CheckedCourse BuiltInChecked() {
  const course::Course& builtIn = course::BuiltInCourse();
  // Not ours to delete: the built-in course lives as long as the program.
  // Its score file is the original's by definition (CourseScoreFile): no
  // need to hash its holes twice more to find that out.
  return {std::shared_ptr<const course::Course>(&builtIn, [](const course::Course*) {}), ShortCourseHash(builtIn),
          kOriginalScoreFile};
}

std::string CourseHolesText(const course::Course& c) {
  std::string text;
  int number = 1;
  for (const course::HoleLayout& h : c.Holes()) {
    text += "hole " + std::to_string(number++) + "\n";
    for (const course::PathCall& w : h.Walls)
      text += "  path " + Pair({w.X, w.Y}) + " " + std::string(w.Commands) + "\n";
    text += "  fill " + Pair(h.Seed) + "\n  cup " + Pair(h.Cup) + "\n  start " + Pair(h.Ball) + "\n";
  }
  return text;
}

std::string CourseFileText(const course::Course& c) { return "course " + c.Name() + "\n" + CourseHolesText(c); }

std::string ShortCourseHash(const course::Course& c) {
  const std::string holes = CourseHolesText(c);
  const XXH64_hash_t h = XXH3_64bits(holes.data(), holes.size());
  return Hex(h >> 32, 8, false);  // the first eight of its sixteen digits
}

std::string CourseSlug(std::string_view name) {
  // Latin letters with marks, as their plain letters.
  static constexpr std::pair<char32_t, const char*> kPlain[] = {
      {U'à', "a"}, {U'á', "a"}, {U'â', "a"}, {U'ã', "a"}, {U'ä', "a"}, {U'å', "a"}, {U'æ', "ae"}, {U'ç', "c"},
      {U'è', "e"}, {U'é', "e"}, {U'ê', "e"}, {U'ë', "e"}, {U'ì', "i"}, {U'í', "i"}, {U'î', "i"}, {U'ï', "i"},
      {U'ñ', "n"}, {U'ò', "o"}, {U'ó', "o"}, {U'ô', "o"}, {U'õ', "o"}, {U'ö', "o"}, {U'ø', "o"}, {U'ù', "u"},
      {U'ú', "u"}, {U'û', "u"}, {U'ü', "u"}, {U'ý', "y"}, {U'ÿ', "y"}, {U'ß', "ss"}};
  constexpr std::size_t kLongest = 32;
  std::string slug;
  bool gap = false;
  std::size_t i = 0;
  while (i < name.size() && slug.size() < kLongest) {
    std::optional<char32_t> c = NextUtf8(name, i);
    if (!c) {
      ++i;
      gap = true;
      continue;
    }
    if (*c >= U'A' && *c <= U'Z') *c += U'a' - U'A';
    if ((*c >= 0xC0 && *c <= 0xDE) && *c != 0xD7) *c += 0x20;  // Latin-1 capitals
    std::string piece;
    if ((*c >= U'a' && *c <= U'z') || (*c >= U'0' && *c <= U'9')) piece = static_cast<char>(*c);
    for (const auto& [letter, plain] : kPlain)
      if (*c == letter) piece = plain;
    if (piece.empty()) {
      gap = true;
      continue;
    }
    if (gap && !slug.empty()) slug += '-';
    gap = false;
    slug += piece;
  }
  if (slug.size() > kLongest) slug.resize(kLongest);
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug.empty() ? "course" : slug;
}

std::string CourseScoreFile(const course::Course& c) {
  static const std::string builtIn = ShortCourseHash(course::BuiltInCourse());
  const std::string hash = ShortCourseHash(c);
  if (hash == builtIn) return kOriginalScoreFile;
  return CourseSlug(c.Name()) + "-" + hash + ".QO";
}

std::string FormatCourseProblems(std::string_view fileName, const CourseProblems& problems) {
  std::string out;
  for (const CourseProblem& p : problems)
    out += std::string(fileName) + ":" + std::to_string(p.line) + ": " + (p.warning ? "warning: " : "") + p.what + "\n";
  return out;
}

}  // namespace host
