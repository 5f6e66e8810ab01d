// A course's identity: the hash of its holes, its name as a slug, and the
// score file both make.
#include "host/course_files/course_identity.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "host/dos/utf8.h"

namespace host {
namespace {

// `value` in `digits` lower-case hex digits (the low ones).
std::string Hex(std::uint64_t value, int digits) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string out(static_cast<std::size_t>(digits), '0');
  // Filled from the right, four bits a digit, so short values keep leading zeros and higher bits
  // are dropped: 0x1A in 4 digits gives "001a".
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return out;
}

std::string Pair(course::Point p) { return std::to_string(p.X) + " " + std::to_string(p.Y); }

}  // namespace

std::string CourseHolesText(const course::Course& c) {
  // This exact text is hashed, so changing a space or the order here would change the hashes and
  // with them the score file names.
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
  // The shift leaves the upper 32 bits, which fill eight digits exactly.
  return Hex(h >> 32, 8);  // the first eight of its sixteen digits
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
  // Length is tested before a piece is added, so the slug can overshoot: 31 characters, then '-'
  // and "ae", make 34.
  while (i < name.size() && slug.size() < kLongest) {
    std::optional<char32_t> c = NextUtf8(name, i);
    if (!c) {
      // A byte that does not decode is stepped over singly and parts words as a space does.
      ++i;
      gap = true;
      continue;
    }
    if (*c >= U'A' && *c <= U'Z') *c += U'a' - U'A';
    // É (0xC9) becomes é (0xE9), so kPlain needs small letters only; 0xD7 is the multiplication
    // sign, not a letter.
    if ((*c >= 0xC0 && *c <= 0xDE) && *c != 0xD7) *c += 0x20;  // Latin-1 capitals
    std::string piece;
    if ((*c >= U'a' && *c <= U'z') || (*c >= U'0' && *c <= U'9')) piece = static_cast<char>(*c);
    for (const auto& [letter, plain] : kPlain)
      if (*c == letter) piece = plain;
    if (piece.empty()) {
      gap = true;
      continue;
    }
    // The dash waits for the next piece, so a run of gaps gives one and the ends none: " A & B "
    // gives "a-b".
    if (gap && !slug.empty()) slug += '-';
    gap = false;
    slug += piece;
  }
  // The cut can leave a dash last: 31 characters, '-' and "b" are cut to 32, then the dash goes
  // too.
  if (slug.size() > kLongest) slug.resize(kLongest);
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug.empty() ? "course" : slug;
}

std::string CourseScoreFile(const course::Course& c) {
  static const std::string builtIn = ShortCourseHash(course::BuiltInCourse());
  const std::string hash = ShortCourseHash(c);
  // Holes decide, not the name: the built-in holes under another name keep this file, while
  // renaming any other course can change its file.
  if (hash == builtIn) return kOriginalScoreFile;
  return CourseSlug(c.Name()) + "-" + hash + ".QO";
}

}  // namespace host
