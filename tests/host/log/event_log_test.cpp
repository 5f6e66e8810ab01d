// The event log's lines, key for key as tools downstream read them.
#include <gtest/gtest.h>

#include <sstream>

#include "host/log/event_log.h"

// Sends strokes, rounds and endings through one log into a string and compares the whole text at
// once, so key order, spacing and line ends all count. Optional keys such as out, player and code
// appear only in lines whose event sets them.
TEST(JsonEventLog, WritesOneObjectPerLineInFixedKeyOrder) {
  std::ostringstream out;
  host::JsonEventLog log(out);
  platform::StrokeEvent played{3, 7, 10, 20, 30, 40, 50, 60, 123, 11, 22, true};
  // Without a speed and spin the keys stay and hold null, so a reader finds them in every stroke
  // line.
  platform::StrokeEvent skipped{11, 100, 5, 6, 7, 8, std::nullopt, std::nullopt, 0, 5, 6, false};
  platform::StrokeEvent leftTheCourse{1, 2, 287, 94, 267, 164, 60, 79, 4, 287, 94, false, true};
  log.Stroke(played);
  log.Stroke(skipped);
  log.Stroke(leftTheCourse);
  // The third value shows up in no round line; a fourth becomes player, written ahead of total.
  log.Round({100, false, 40});
  log.Round({52, true, 60, 2});
  log.End("quit");
  log.End("exit", 4);
  EXPECT_EQ(out.str(),
            "{\"event\":\"stroke\",\"hole\":3,\"stroke\":7,\"from\":[10,20],\"aim\":[30,40],\"speed\":50,"
            "\"spin\":60,\"steps\":123,\"rest\":[11,22],\"holed\":true}\n"
            "{\"event\":\"stroke\",\"hole\":11,\"stroke\":100,\"from\":[5,6],\"aim\":[7,8],\"speed\":null,"
            "\"spin\":null,\"steps\":0,\"rest\":[5,6],\"holed\":false}\n"
            "{\"event\":\"stroke\",\"hole\":1,\"stroke\":2,\"from\":[287,94],\"aim\":[267,164],\"speed\":60,"
            "\"spin\":79,\"steps\":4,\"rest\":[287,94],\"holed\":false,\"out\":true}\n"
            "{\"event\":\"round\",\"total\":100,\"qualified\":false}\n"
            "{\"event\":\"round\",\"player\":2,\"total\":52,\"qualified\":true}\n"
            "{\"event\":\"end\",\"reason\":\"quit\"}\n"
            "{\"event\":\"end\",\"reason\":\"exit\",\"code\":4}\n");
}
