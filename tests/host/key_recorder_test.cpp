// Recording: each key timed so that a headless replay shows it to the same
// key test, and written as a key script that reads back to the same keys.
#include "host/key_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <variant>

#include "host/key_script.h"

namespace {

using namespace std::chrono_literals;
using platform::GameDuration;
using platform::host::KeyRecorder;
using platform::host::KeyTiming;
using platform::host::KeyToken;

TEST(KeyRecorder, TimesEachKeyByWhereTheGameWas) {
  KeyTiming t;
  t.Emptied(GameDuration(1'000'000us));
  // The game waited with nothing to read: pressed at the next wait.
  EXPECT_EQ(t.Entered(5'000'000us, true, true), std::nullopt);
  // Stopping a gauge: game time since the buffer ran empty, whole
  // milliseconds rounded down so the replay is not late for the key test.
  EXPECT_EQ(t.Entered(1'430'000us, true, false), 430);
  EXPECT_EQ(t.Entered(1'010'999us, true, false), 10);
  // Behind other keys still in the buffer: pressed as soon as they are read.
  EXPECT_EQ(t.Entered(1'500'000us, false, false), 0);
  EXPECT_EQ(t.Entered(1'500'000us, false, true), 0);
}

TEST(KeyRecorder, NamesEachKeyAsAScriptDoes) {
  struct Case {
    std::vector<std::uint8_t> codes;
    const char* token;
  } cases[] = {
      {{0, 72}, "Up"},        {{0, 71}, "Home"},   {{0, 83}, "Del"},     {{0, 59}, "F1"},
      {{0, 68}, "F10"},       {{13}, "Enter"},     {{32}, "Space"},      {{27}, "Esc"},
      {{8}, "Backspace"},     {{9}, "Tab"},        {{97}, "\"a\""},      {{72}, "\"H\""},
      {{134}, "\"\xC3\xA5\""}, {{34}, "code:34"},  {{3}, "code:3"},      {{127}, "code:127"},
      {{0, 30}, "code:0 code:30"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyToken(c.codes), c.token);
}

TEST(KeyRecorder, WritesAScriptThatReadsBackToTheSameKeys) {
  struct Key {
    std::vector<std::uint8_t> codes;
    std::optional<int> afterMs;
  };
  const std::vector<Key> played = {
      {{0, 75}, {}},  {{0, 75}, 0},  {{0, 72}, {}},   {{13}, {}},     {{32}, 420},   {{32}, 610},
      {{120}, 2300},  {{0, 77}, {}}, {{72}, {}},      {{13}, {}},     {{83}, {}},    {{134}, {}},
      {{32}, {}},     {{66}, {}},    {{34}, {}},      {{97}, 15},     {{98}, {}},    {{8}, {}},
      {{13}, {}},     {{0, 68}, 5},  {{27}, {}},
  };
  std::ostringstream out;
  {
    KeyRecorder r(out);
    for (const auto& k : played) r.Key(k.codes, k.afterMs);
    r.Comment("screenshot minibana-1.png");
  }
  SCOPED_TRACE(out.str());
  auto script = platform::host::ParseKeyScript(out.str());
  ASSERT_EQ(script.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    auto* k = std::get_if<platform::host::ScriptKey>(&script[i]);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->codes, played[i].codes);
    EXPECT_EQ(k->afterMs, played[i].afterMs);
  }
  // Typed text reads as text, and a screenshot is noted.
  EXPECT_NE(out.str().find("\"S\xC3\xA5\" Space \"B\" code:34\n"), std::string::npos);
  EXPECT_NE(out.str().find("+15 \"ab\" Backspace Enter\n"), std::string::npos);
  EXPECT_NE(out.str().find("# screenshot minibana-1.png\n"), std::string::npos);
}

}  // namespace
