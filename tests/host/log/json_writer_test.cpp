// The event lines and the page's answers are written without a JSON library:
// what comes out must read back, through one, as what went in.
#include "host/log/json_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

using host::JsonWriter;

TEST(JsonWriter, TextsReadBackAsWritten) {
  static constexpr char kControls[] = "nul \0 and escape \x1b and \x1f";
  const std::string cases[] = {
      "",
      "plain",
      "quote \" and backslash \\",
      "line\nfeed, return\r, tab\t, backspace\b, form feed\f",
      std::string(kControls, sizeof kControls - 1),
      "\x7f delete is no control for JSON",
      "Åsa Öt, ½ and ░ (UTF-8 passes as it is)",
  };
  for (const std::string& text : cases) {
    JsonWriter j;
    j.BeginArray().String(text).EndArray();
    SCOPED_TRACE(j.Text());
    const auto back = nlohmann::json::parse(j.Text());
    EXPECT_EQ(back.at(0).get<std::string>(), text);
    // Written as compactly as a JSON library dumps it.
    EXPECT_EQ(j.Text(), back.dump());
  }
}

TEST(JsonWriter, NestsAndSeparatesInTheOrderGiven) {
  JsonWriter j;
  j.BeginObject().Key("b").Int(-3).Key("a").BeginArray().Int(1).Null().Bool(false).EndArray();
  j.Key("o").BeginObject().EndObject().Key("e").BeginArray().EndArray();
  j.Key("x").BeginArray().BeginObject().Key("k").Bool(true).EndObject().BeginObject().EndObject().EndArray();
  j.Key("big").Int(9007199254740993LL).EndObject();
  EXPECT_EQ(j.Text(), R"({"b":-3,"a":[1,null,false],"o":{},"e":[],"x":[{"k":true},{}],"big":9007199254740993})");
  EXPECT_EQ(nlohmann::ordered_json::parse(j.Text()).dump(), j.Text());
}

}  // namespace
