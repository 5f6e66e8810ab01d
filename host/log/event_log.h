// The event log (--log): one JSON object per line for every stroke and round,
// and a last line saying how the run ended.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"

namespace host {

// The lines of the event log, without their line ends.
std::string PlayersLine(const std::vector<std::string>& cp437Names);
std::string StrokeLine(const platform::StrokeEvent& e);
std::string RoundLine(const platform::RoundEvent& e);
std::string EndLine(std::string_view reason, std::optional<int> code = std::nullopt);

class JsonEventLog : public platform::EventSink {
 public:
  explicit JsonEventLog(std::ostream& out) : out_(out) {}

  // {"event":"players","names":["Ann","Bo"]}, the names in UTF-8
  void Players(const std::vector<std::string>& names) override;
  // {"event":"stroke",("player":N,)"hole":H,"stroke":S,"from":[X,Y],"aim":[X,Y],
  //  "speed":N|null,"spin":M|null,"steps":K,"rest":[X,Y],"holed":B}
  void Stroke(const platform::StrokeEvent& e) override;
  // {"event":"round",("player":N,)"total":T,"qualified":B}
  void Round(const platform::RoundEvent& e) override;
  // {"event":"end","reason":R} or, with a code, {"event":"end","reason":R,"code":N}
  void End(std::string_view reason, std::optional<int> code = std::nullopt);

 private:
  std::ostream& out_;
};

}  // namespace host
