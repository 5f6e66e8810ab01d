// Course files for the course files' tests: the original course's file, edits
// of it, and a table of broken files each refused at its line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/course_files/course_file.h"

namespace course_texts {

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

inline std::string Original() {
  static const std::string text = ReadFile(MINIBANA_SOURCE_DIR "/courses/original.course");
  return text;
}

// `text` with its first `from` replaced by `to` (which must be there).
inline std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

inline int LineOf(const std::string& text, const std::string& what) {
  const auto at = text.find(what);
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

inline std::string Describe(const host::CourseProblems& problems) { return host::FormatCourseProblems("c", problems); }

struct Broken {
  const char* what;
  std::string text;
  int line;         // 0: the line of `at` in the text
  std::string at;   // where the problem is said, found in the text
  std::string says;  // part of the message
};

// Each course refused by ReadCourse, with a problem that says `says` at its
// line.
inline void ExpectRefusedAtTheirLine(const std::vector<Broken>& broken) {
  for (const Broken& b : broken) {
    SCOPED_TRACE(b.what);
    host::CourseProblems problems;
    EXPECT_FALSE(host::ReadCourse(b.text, problems));
    ASSERT_FALSE(problems.empty());
    const int line = b.line != 0 ? b.line : LineOf(b.text, b.at);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const auto& p) { return p.line == line && p.what.find(b.says) != std::string::npos; }))
        << "expected at line " << line << ": " << b.says << "\n" << Describe(problems);
  }
}

}  // namespace course_texts
