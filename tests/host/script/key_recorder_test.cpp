// Recording: each key timed so that a headless replay shows it to the same
// key test, and written as a key script that reads back to the same keys.
#include "host/script/key_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <variant>

#include "host/script/key_script.h"

namespace {

using namespace std::chrono_literals;
using platform::GameDuration;
using host::KeyRecorder;
using host::KeyTiming;
using host::KeyToken;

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
      {{134}, "\"\xC3\xA5\""}, {{34}, "code:34"},
      // Ctrl, Alt and Shift where the BIOS table gives the codes.
      {{3}, "ctrl+C"},        {{127}, "ctrl+Backspace"}, {{10}, "ctrl+Enter"}, {{0, 30}, "alt+A"},
      {{0, 115}, "ctrl+Left"}, {{0, 15}, "shift+Tab"}, {{0, 84}, "shift+F1"}, {{0, 0}, "ctrl+Break"},
      {{29}, "ctrl+]"},       {{31}, "ctrl+-"},     {{0, 3}, "ctrl+2"},   {{0, 130}, "alt+-"},
      // What no key gave (Alt+Esc, kept for the newer keyboard's own call).
      {{0, 1}, "code:0 code:1"},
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
      {{13}, {}},     {{0, 68}, 5},  {{0, 115}, {}}, {{0, 0}, {}},    {{31}, 7},     {{0, 43}, {}},
      {{28}, {}},     {{27}, {}},
  };
  std::ostringstream out;
  {
    KeyRecorder r(out, host::CourseTagLine("1a2b3c4d", "Long Gallery"));
    for (const auto& k : played) r.Key(k.codes, k.afterMs);
    r.Comment("screenshot minibana-1.png");
  }
  SCOPED_TRACE(out.str());
  auto script = host::ParseKeyScript(out.str());
  ASSERT_EQ(script.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    auto* k = std::get_if<host::ScriptKey>(&script[i]);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->codes, played[i].codes);
    EXPECT_EQ(k->afterMs, played[i].afterMs);
    EXPECT_EQ(k->breaks, played[i].codes == std::vector<std::uint8_t>({0, 0}));
  }
  // The course the keys were played on opens the script.
  EXPECT_EQ(out.str().rfind("# course: 1a2b3c4d Long Gallery\n# minibana key script", 0), 0u);
  EXPECT_EQ(host::ScriptCourseOf(out.str())->hash, "1a2b3c4d");
  // Typed text reads as text, and a screenshot is noted.
  EXPECT_NE(out.str().find("\"S\xC3\xA5\" Space \"B\" code:34\n"), std::string::npos);
  EXPECT_NE(out.str().find("+15 \"ab\" Backspace Enter\n"), std::string::npos);
  EXPECT_NE(out.str().find("# screenshot minibana-1.png\n"), std::string::npos);
  EXPECT_NE(out.str().find("ctrl+Left ctrl+Break\n+7 ctrl+- alt+\\ ctrl+\\ Esc\n"), std::string::npos);
}

// Ctrl+Break empties the buffer: the keys it found unread are taken back,
// and the break is pressed when the first of them was.
TEST(KeyRecorder, ABreakTakesBackTheKeysItThrewAway) {
  const std::uint8_t a[] = {'a'}, b[] = {'b'}, c[] = {'c'}, d[] = {'d'};
  std::ostringstream out;
  {
    KeyRecorder r(out);
    r.Key(a, std::nullopt);
    r.Unread(0);
    r.Key(b, 300);  // typed during a gauge
    r.Key(c, 0);
    r.Comment("screenshot s.png");
    r.Break(0);
    r.Unread(0);  // the game read the 0 and the 0
    r.Key(d, std::nullopt);
    r.Key(a, 0);
    r.Unread(1);  // the game read d
    r.Break(0);
  }
  SCOPED_TRACE(out.str());
  EXPECT_NE(out.str().find("\"a\"\n# screenshot s.png\n+300 ctrl+Break \"d\"\n+0 ctrl+Break\n"),
            std::string::npos);
}

}  // namespace
