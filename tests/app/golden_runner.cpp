// Golden runs: plays key scripts headless and compares each run with the
// expected files beside its script.
//
//   NAME.keys       the script, played in a fresh folder of its own
//   NAME.GOLF.QO    optional: the score file the run starts with
//   NAME.log.jsonl  the expected event log
//   NAME.snaps      optional: the expected snapshots (snap:FILE), one
//                   "FILE WxH HASH" a line, the hash taken over the pixels;
//                   compared when present, written by --regen whenever the
//                   script takes snapshots
//
// A script that names a course other than the built-in one ("# course:
// HASH") is played on the course file of that hash in the --courses folder.
//
// golden_runner [--regen] [--work DIR] [--courses DIR] SCRIPT.keys...
// --regen rewrites the expected files from the runs (tools/regen-golden.sh).
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/runner.h"
#include "host/course_files/course_file.h"
#include "host/script/key_script.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f.flush());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// FNV-1a over the size and the RGB pixels: the picture, not its compression.
std::string PixelHash(const fs::path& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, png.c_str())) return "unreadable";
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return "unreadable";
  std::uint64_t h = 0xcbf29ce484222325u;
  auto mix = [&h](std::uint8_t b) { h = (h ^ b) * 0x100000001b3u; };
  for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint8_t>(image.width >> shift));
  for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint8_t>(image.height >> shift));
  for (auto b : rgb) mix(b);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::to_string(image.width) + "x" + std::to_string(image.height) + " " + hex;
}

// "FILE WxH HASH" for every PNG the run left in its folder, in name order.
std::string Snaps(const fs::path& dir) {
  std::vector<std::string> lines;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".png")
      lines.push_back(fs::relative(e.path(), dir).generic_string() + " " + PixelHash(e.path()));
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

// Names the first line where the two texts part, or "" when they agree.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  const auto e = Lines(expected), a = Lines(actual);
  std::size_t i = 0;
  while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
  std::ostringstream out;
  out << "line " << i + 1 << "\n    expected: " << (i < e.size() ? e[i] : "(end)")
      << "\n    actual:   " << (i < a.size() ? a[i] : "(end)") << "\n";
  return out.str();
}

// The course file in `folder` whose holes have `hash`; empty when none has.
fs::path CourseOfHash(const fs::path& folder, const std::string& hash) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.path().extension() != ".course") continue;
    host::CourseProblems problems;
    const auto course = host::ReadCourse(ReadText(e.path()), problems);
    if (course && course->hash == hash) return e.path();
  }
  return {};
}

bool PlayOne(const fs::path& script, const fs::path& workRoot, const fs::path& courses, bool regen) {
  const std::string name = script.stem().string();
  const fs::path beside = script.parent_path();
  const fs::path work = workRoot / name;
  fs::remove_all(work);
  fs::create_directories(work);
  if (fs::exists(beside / (name + ".GOLF.QO"))) fs::copy_file(beside / (name + ".GOLF.QO"), work / "GOLF.QO");

  host::RunOptions o;
  o.host = host::Host::kHeadless;
  o.keysPath = fs::absolute(script).string();
  o.logPath = (work / "run.log.jsonl").string();
  std::ostringstream err;
  if (const auto tag = host::ScriptCourseOf(ReadText(script));
      tag && tag->hash != host::BuiltInChecked().hash) {
    const fs::path course = CourseOfHash(courses, tag->hash);
    if (course.empty()) {
      std::cerr << "golden " << name << ": no course file in " << courses.string() << " has the hash " << tag->hash
                << "\n";
      return false;
    }
    o.coursePath = fs::absolute(course).string();
  }
  std::istringstream noInput;
  const fs::path before = fs::current_path();
  fs::current_path(work);  // snap:FILE and the score file land in the run's folder
  const int status = headless::Run(o, err, noInput);
  fs::current_path(before);

  const auto fail = [&](const std::string& what) {
    std::cerr << "golden " << name << ": " << what;
    if (!err.str().empty()) std::cerr << "  the run said: " << err.str();
    std::cerr << "  the run's files are in " << work.string() << "\n";
    return false;
  };
  if (status == host::exit_code::kUsage || status == host::exit_code::kFailure)
    return fail("the run failed (exit status " + std::to_string(status) + ")\n");

  const std::string log = ReadText(work / "run.log.jsonl");
  const std::string snaps = Snaps(work);
  const fs::path logFile = beside / (name + ".log.jsonl");
  const fs::path snapsFile = beside / (name + ".snaps");

  if (regen) {
    if (!WriteText(logFile, log)) return fail("cannot write " + logFile.string() + "\n");
    if (snaps.empty()) {
      fs::remove(snapsFile);
    } else if (!WriteText(snapsFile, snaps)) {
      return fail("cannot write " + snapsFile.string() + "\n");
    }
    std::cout << "golden " << name << ": wrote " << logFile.filename().string()
              << (snaps.empty() ? "" : " and " + snapsFile.filename().string()) << "; the run is in "
              << work.string() << "\n";
    return true;
  }

  if (!fs::exists(logFile)) return fail("no expected log " + logFile.string() + "\n");
  if (auto d = FirstDifference(ReadText(logFile), log); !d.empty())
    return fail("the log differs from " + logFile.filename().string() + " at " + d);
  if (fs::exists(snapsFile)) {
    if (auto d = FirstDifference(ReadText(snapsFile), snaps); !d.empty())
      return fail("the snapshots differ from " + snapsFile.filename().string() + " at " + d);
  }
  std::cout << "golden " << name << ": as expected"
            << (!fs::exists(snapsFile) && !snaps.empty() ? " (snapshots taken but not compared: no " +
                                                               snapsFile.filename().string() + ")"
                                                         : "")
            << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool regen = false;
  fs::path work = fs::temp_directory_path() / "minibana-golden";
  fs::path courses = "courses";
  std::vector<fs::path> scripts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--regen") {
      regen = true;
    } else if (a == "--work" && i + 1 < argc) {
      work = argv[++i];
    } else if (a == "--courses" && i + 1 < argc) {
      courses = fs::absolute(argv[++i]);
    } else if (a.size() > 5 && a.ends_with(".keys")) {
      scripts.push_back(fs::absolute(a));
    } else {
      std::cerr << "usage: golden_runner [--regen] [--work DIR] [--courses DIR] SCRIPT.keys...\n";
      return 2;
    }
  }
  if (scripts.empty()) {
    std::cerr << "usage: golden_runner [--regen] [--work DIR] [--courses DIR] SCRIPT.keys...\n";
    return 2;
  }
  work = fs::absolute(work);
  bool ok = true;
  for (const auto& s : scripts) {
    try {
      ok = PlayOne(s, work, courses, regen) && ok;
    } catch (const std::exception& e) {
      std::cerr << "golden " << s.stem().string() << ": " << e.what() << "\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
