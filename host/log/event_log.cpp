/*
 * Builds each event as one JSON object with a fresh JsonWriter and returns its text; the
 * JsonEventLog methods then add the line end, write the line to the stream and flush it. The line
 * builders share no state, and their keys come out in the order of the calls.
 */
#include "host/log/event_log.h"

#include "host/dos/cp437.h"
#include "host/log/json_writer.h"

namespace host {
namespace {

void Point(JsonWriter& j, std::string_view key, int x, int y) { j.Key(key).BeginArray().Int(x).Int(y).EndArray(); }

// The key is written either way, so an unset speed gives "speed":null and not a missing key.
void OrNull(JsonWriter& j, std::string_view key, const std::optional<int>& v) {
  j.Key(key);
  if (v) j.Int(*v);
  else j.Null();
}

}  // namespace

std::string PlayersLine(const std::vector<std::string>& cp437Names) {
  JsonWriter j;
  j.BeginObject().Key("event").String("players").Key("names").BeginArray();
  // Converted first, because String copies bytes from 0x80 up unchanged and expects them to be
  // UTF-8 already.
  for (const std::string& name : cp437Names) j.String(Utf8OfCp437(name));
  return j.EndArray().EndObject().Text();
}

std::string StrokeLine(const platform::StrokeEvent& e) {
  JsonWriter j;
  j.BeginObject().Key("event").String("stroke");
  // Only a round for several says whose stroke it is; one player's log reads as before.
  if (e.player != 0) j.Key("player").Int(e.player);
  j.Key("hole").Int(e.hole).Key("stroke").Int(e.stroke);
  Point(j, "from", e.fromX, e.fromY);
  Point(j, "aim", e.aimX, e.aimY);
  OrNull(j, "speed", e.speed);
  OrNull(j, "spin", e.spin);
  j.Key("steps").Int(e.steps);
  Point(j, "rest", e.restX, e.restY);
  j.Key("holed").Bool(e.holed);
  // Only a ball that left the course says so; other strokes read as before.
  if (e.out) j.Key("out").Bool(true);
  return j.EndObject().Text();
}

std::string RoundLine(const platform::RoundEvent& e) {
  JsonWriter j;
  j.BeginObject().Key("event").String("round");
  if (e.player != 0) j.Key("player").Int(e.player);
  j.Key("total").Int(e.total).Key("qualified").Bool(e.qualified);
  return j.EndObject().Text();
}

std::string EndLine(std::string_view reason, std::optional<int> code) {
  JsonWriter j;
  j.BeginObject().Key("event").String("end").Key("reason").String(reason);
  // Tests the optional, not its value: a code of 0 is still written, and only an unset one drops
  // the key.
  if (code) j.Key("code").Int(*code);
  return j.EndObject().Text();
}

// Flushed per line, so a finished event does not wait in the stream's buffer for the next.
void JsonEventLog::Players(const std::vector<std::string>& names) { out_ << PlayersLine(names) << '\n' << std::flush; }

void JsonEventLog::Stroke(const platform::StrokeEvent& e) { out_ << StrokeLine(e) << '\n' << std::flush; }

void JsonEventLog::Round(const platform::RoundEvent& e) { out_ << RoundLine(e) << '\n' << std::flush; }

void JsonEventLog::End(std::string_view reason, std::optional<int> code) {
  out_ << EndLine(reason, code) << '\n' << std::flush;
}

}  // namespace host
