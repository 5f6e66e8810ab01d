// Reading a course file's text: line by line into a CourseSource, each fault
// said at its line in words a course maker can act on.
#include "host/course_files/course_source.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A byte as a message shows it: "0x0F".
std::string ByteHex(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// Where a text stops being UTF-8 text that a person wrote: a byte that is
// not UTF-8, a NUL or another control character. Nothing when it is text.
std::optional<std::pair<std::size_t, std::string>> NotText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = i;
    const std::optional<char32_t> c = NextUtf8(text, i);
    const std::string hex = ByteHex(static_cast<unsigned char>(text[at]));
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
  Parser(CourseSource& out, CourseProblems& problems, HoleCount count)
      : out_(out), problems_(problems), any_(count == HoleCount::kAny) {}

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
    if (!sawName_ && !any_) {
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
    if (any_) {
      CloseHole();
      if (out_.holes.empty()) Fault("no hole: write 'hole N' (1 to 9) and its lines");
      return;
    }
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
    if (any_) return AnyHoleLine(words);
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
    OpenHole(static_cast<int>(next));
  }

  // A hole of a text of any holes: its own number, above the one before.
  void AnyHoleLine(const std::vector<std::string_view>& words) {
    const int before = out_.holes.empty() ? 0 : out_.holes.back().number;
    if (before >= course::kHoleCount) {
      tenth_ = true;
      return Fault("a hole after hole 9: a course has nine");
    }
    // A hole numbered wrongly is taken as the next number, so that its
    // lines are still read.
    int number = before + 1;
    if (words.size() != 2) {
      Fault("write 'hole N': the word and the hole's number, 1 to 9");
    } else if (const auto n = Number(words[1], "the hole's number"); n) {
      if (*n < 1 || *n > course::kHoleCount)
        Fault("there is no hole " + Shown(words[1]) + ": the holes are numbered 1 to 9");
      else if (*n <= before)
        Fault("hole " + std::to_string(*n) + " after hole " + std::to_string(before) +
              ": number the holes in rising order");
      else
        number = *n;
    }
    OpenHole(number);
  }

  void OpenHole(int number) {
    out_.holes.emplace_back();
    out_.holes.back().line = line_;
    out_.holes.back().number = number;
    open_ = true;
    sawPath_ = false;
  }

  // What a hole still lacks, said at its "hole" line.
  void CloseHole() {
    if (!open_) return;
    open_ = false;
    const CourseSource::Hole& h = out_.holes.back();
    const std::string name = "hole " + std::to_string(h.number);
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
  bool any_;  // any holes, one to nine: HoleCount::kAny
};

}  // namespace

std::string CourseTooLong() {
  return "the file is longer than 1 MiB (" + std::to_string(kMaxCourseBytes) +
         " bytes), far longer than a course: is it a course file?";
}

CourseSource ParseCourse(std::string_view text, CourseProblems& problems, HoleCount count) {
  CourseSource out;
  if (text.size() > kMaxCourseBytes) {
    problems.push_back({1, CourseTooLong()});
    return out;
  }
  // The byte-order mark some editors put first says only that the text is
  // UTF-8, which it must be anyway.
  if (constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; text.starts_with(kByteOrderMark))
    text.remove_prefix(kByteOrderMark.size());
  if (const auto bad = NotText(text)) {
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(bad->first), '\n'));
    problems.push_back({line, bad->second});
    return out;
  }
  Parser parser(out, problems, count);
  int line = 1;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    parser.Line(line++, text.substr(start, end - start));
    start = end + 1;
  }
  parser.End();
  // In line order, a line's problems in the order found. They come nearly
  // in order already, so each goes into place among those before it
  // (std::stable_sort's merging cost the page's module 3 KB).
  const auto byLine = [](const CourseProblem& a, const CourseProblem& b) { return a.line < b.line; };
  for (auto it = problems.begin(); it != problems.end(); ++it)
    std::rotate(std::upper_bound(problems.begin(), it, *it, byLine), it, it + 1);
  return out;
}

std::unique_ptr<const course::Course> MakeCourse(const CourseSource& source) {
  std::array<course::HoleData, course::kHoleCount> holes;
  for (const CourseSource::Hole& h : source.holes)
    if (h.number >= 1 && h.number <= course::kHoleCount) holes[static_cast<std::size_t>(h.number - 1)] = h.data;
  return course::MakeCourse(source.name, holes);
}

}  // namespace host
