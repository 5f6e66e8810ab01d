/*
 * Turns strokes, round totals and the end of a run into JSON objects, one to a line: free
 * functions build the text, and the JsonEventLog methods write it out.
 */
#include "host/event_log.h"

#include <nlohmann/json.hpp>

namespace platform::host {
namespace {

using Json = nlohmann::ordered_json;


Json Point(int x, int y) { return Json::array({x, y}); }

// An absent value becomes null, so its key still stands in the line.
Json OrNull(const std::optional<int>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace

std::string StrokeLine(const StrokeEvent& e) {
  Json j;
  // ordered_json keeps insertion order, so these assignments fix the order of the keys.
  j["event"] = "stroke";
  j["hole"] = e.hole;
  j["stroke"] = e.stroke;
  j["from"] = Point(e.fromX, e.fromY);
  j["aim"] = Point(e.aimX, e.aimY);
  j["speed"] = OrNull(e.speed);
  j["spin"] = OrNull(e.spin);
  j["steps"] = e.steps;
  j["rest"] = Point(e.restX, e.restY);
  j["holed"] = e.holed;
  // Only a ball that left the course says so; other strokes read as before.
  if (e.out) j["out"] = true;
  return j.dump();
}

std::string RoundLine(int total, bool qualified) {
  Json j;
  j["event"] = "round";
  j["total"] = total;
  j["qualified"] = qualified;
  return j.dump();
}

// The reason must be valid UTF-8, or dump() throws.
std::string EndLine(std::string_view reason, std::optional<int> code) {
  Json j;
  j["event"] = "end";
  j["reason"] = reason;
  if (code) j["code"] = *code;
  return j.dump();
}

// Flushed at each line, so that a later crash cannot lose it in the stream's buffer.
void JsonEventLog::Stroke(const StrokeEvent& e) { out_ << StrokeLine(e) << '\n' << std::flush; }

void JsonEventLog::Round(int total, bool qualified) { out_ << RoundLine(total, qualified) << '\n' << std::flush; }

void JsonEventLog::End(std::string_view reason, std::optional<int> code) {
  out_ << EndLine(reason, code) << '\n' << std::flush;
}

}  // namespace platform::host
