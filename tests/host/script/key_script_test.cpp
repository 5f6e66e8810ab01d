// Key scripts: every token kind, the UTF-8 to code page 437 typing, and the
// faults a script author makes, each with its line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/script/key_script.h"

namespace {

using host::KeyScriptError;
using host::ParseKeyScript;
using host::ScriptKey;
using host::ScriptSnap;

// "0,72 +500:32 break:0,0 snap:x.png": codes of each key (with its delay,
// and Ctrl+Break marked), snaps by path.
std::string Describe(const host::KeyScript& script) {
  // Turns a parsed script into one line of text, so that a whole script can be compared with one
  // string and a failure shows both in full.
  std::string out;
  for (const auto& item : script) {
    if (!out.empty()) out += ' ';
    // An item is either a snap or a key. get_if gives null for a key, which then goes on to the
    // std::get below.
    if (auto* s = std::get_if<ScriptSnap>(&item)) {
      out += "snap:" + s->path;
      continue;
    }
    const auto& k = std::get<ScriptKey>(item);
    // An empty afterMs differs from a delay of 0: Space alone gives "32", while +0 Space gives
    // "+0:32".
    if (k.afterMs) out += "+" + std::to_string(*k.afterMs) + ":";
    // Ctrl+Break carries the codes 0,0, so the flag is shown as well to tell it from a plain key
    // with those codes.
    if (k.breaks) out += "break:";
    // Commas join the codes of one key and spaces part the keys. Up is one key, "0,72", while
    // code:0 code:255 is two keys, "0 255".
    for (std::size_t i = 0; i < k.codes.size(); ++i) out += (i ? "," : "") + std::to_string(k.codes[i]);
  }
  return out;
}

TEST(KeyScript, ReadsEveryKindOfToken) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // A cursor or function key gives two codes, 0 and a second one, where a typed character gives
  // one. Quoted text becomes a key for each character, and a delay before it goes to the first
  // alone: +500 "ab" gives "+500:97 98". With numlock:on, Pad8 types the digit 8, code 56, and
  // Shift turns it back into the cursor key, 0,72. Where modifiers meet, ctrl+shift+F1 gives 0,94
  // and alt+ctrl+X gives 0,45.
  const Case cases[] = {
      {"cursor pad, any case", "up DOWN Left right Home end PgUp pgdn Ins Del",
       "0,72 0,80 0,75 0,77 0,71 0,79 0,73 0,81 0,82 0,83"},
      {"single-code keys", "Enter Space Esc Backspace Tab", "13 32 27 8 9"},
      {"function keys", "F1 f5 F10", "0,59 0,63 0,68"},
      {"typed text, Swedish letters", "\"Åsa B\"", "143 115 97 32 66"},
      {"å ä ö Å Ä Ö é", "\"åäöÅÄÖé\"", "134 132 148 143 142 153 130"},
      {"upper half, last code", "\"\u00A0■\"", "255 254"},
      {"a delay applies to the first typed character", "+500 \"ab\"", "+500:97 98"},
      {"codes", "code:0 code:255 CODE:65", "0 255 65"},
      {"delays", "+0 Space +1000000000 Enter", "+0:32 +1000000000:13"},
      {"comments", "Enter # Space\n#Esc\n   Space", "13 32"},
      // Modifiers: the BIOS table's codes, as the window gives them.
      {"modifiers, any case", "ctrl+Left ALT+a shift+Tab Ctrl+Enter ctrl+shift+F1 alt+ctrl+X +40 ctrl+PgUp",
       "0,115 0,30 0,15 10 0,94 0,45 +40:0,132"},
      {"punctuation and digits after a modifier", "ctrl+[ ctrl+] ctrl+\\ ctrl+- alt+= alt+/ alt+' ctrl+2 ctrl+6 alt+0",
       "27 29 28 31 0,131 0,53 0,40 0,3 30 0,129"},
      {"Shift types as the US layout", "shift+a shift+1 shift+' Pad*", "65 33 34 42"},
      {"NumLock for the keypad keys that follow", "Pad8 numlock:on Pad8 shift+Pad8 ctrl+Pad4 NumLock:OFF Pad. PadEnter",
       "0,72 56 0,72 0,115 0,83 13"},
      {"Ctrl+Break", "ctrl+Break +5 ctrl+pause", "break:0,0 +5:break:0,0"},
      {"comment right after a token", "Enter#Space", "13"},
      {"hash and spaces inside a text", "\"a # b\"", "97 32 35 32 98"},
      {"snaps stay in their place", "snap:start.png Enter +0 Space snap:sub/d.png",
       "snap:start.png 13 +0:32 snap:sub/d.png"},
      {"byte order mark and CRLF", "\xEF\xBB\xBF" "Enter\r\nSpace\r\n", "13 32"},
      {"tabs between tokens", "Enter\tSpace", "13 32"},
      {"empty script", "", ""},
      {"only comments", "# nothing\n\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fault in the text would make ParseKeyScript throw KeyScriptError, which ends this test
    // before the later cases are tried.
    EXPECT_EQ(Describe(ParseKeyScript(c.text)), c.expected);
  }
}

TEST(KeyScript, KeysRememberTheirLines) {
  // Five items come out: Enter, the snap, x, y and Space. The delay +5 is no item of its own but
  // is kept in the key after it.
  auto script = ParseKeyScript("Enter\n\n  snap:a.png \"xy\"\n+5 Space");
  // Stops here on a wrong count, since the indexes below would otherwise reach past the end.
  ASSERT_EQ(script.size(), 5u);
  EXPECT_EQ(std::get<ScriptKey>(script[0]).line, 1);
  EXPECT_EQ(std::get<ScriptSnap>(script[1]).line, 3);
  // This is the y: both characters of a quoted text carry the line the text stands on.
  EXPECT_EQ(std::get<ScriptKey>(script[3]).line, 3);
  EXPECT_EQ(std::get<ScriptKey>(script[4]).line, 4);
}

TEST(KeyScript, FaultsNameTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    std::string message;  // a part of it
  };
  // Several cases stand just outside a limit: +1000000001 is one more than the longest delay,
  // code:256 one more than the largest code, and F0 and F11 lie on either side of F1 to F10. The
  // bytes C0 AF would spell a slash in two bytes where one is enough, which UTF-8 forbids. A known
  // key can still be refused when its combination gives the game no code, as with ctrl+Up.
  const Case cases[] = {
      {"unknown key", "Enter\nFoo", 2, "unknown key \"Foo\""},
      {"single letters are not keys", "a", 1, "unknown key \"a\""},
      {"F0", "F0", 1, "unknown key"},
      {"F11", "F11", 1, "unknown key"},
      {"F01", "F01", 1, "unknown key"},
      {"character without a code", "Enter\n\n  \"x€\"", 3, "U+20AC has no code page 437 code"},
      {"control character in a text", "\"\t\"", 1, "U+0009 has no code"},
      {"invalid UTF-8", "\"\xC3\"", 1, "not valid UTF-8"},
      {"overlong UTF-8", "\"\xC0\xAF\"", 1, "not valid UTF-8"},
      {"delay at the end", "Enter\n+500", 2, "+500 is not followed by a key"},
      {"delay before a snap", "+500\nsnap:x.png", 2, "must be followed by a key"},
      {"two delays", "+1 +2 Enter", 1, "two delays in a row"},
      {"delay without number", "+ Space", 1, "a delay is + and a number"},
      {"delay not a number", "+abc Space", 1, "a delay is + and a number"},
      {"negative delay", "+-5 Space", 1, "a delay is + and a number"},
      {"delay too long", "+1000000001 Space", 1, "a delay is + and a number"},
      {"code too big", "code:256", 1, "0 to 255"},
      {"code without number", "code:", 1, "0 to 255"},
      {"code not a number", "code:x1", 1, "0 to 255"},
      {"snap without a name", "snap:", 1, "needs a file name"},
      {"unclosed text", "Enter \"abc\nSpace\"", 1, "no closing \""},
      {"text glued to a word", "\"abc\"def", 1, "white space must follow"},
      {"word glued to a text", "ab\"c\"", 1, "must stand apart"},
      {"empty text", "\"\"", 1, "empty"},
      {"a modifier alone", "ctrl+", 1, "unknown key \"ctrl+\""},
      {"a modifier before no key", "alt+Jump", 1, "unknown key \"alt+Jump\""},
      {"punctuation alone is text", "[", 1, "unknown key \"[\""},
      {"a combination that gave nothing", "Enter\nctrl+Up", 2, "\"ctrl+Up\" gives the game nothing"},
      {"Pause alone", "Pause", 1, "gives the game nothing"},
      {"keypad 5, NumLock off", "Pad5", 1, "gives the game nothing"},
      {"numlock neither on nor off", "numlock:yes", 1, "numlock: is on or off"},
      {"delay before numlock", "+5 numlock:on Pad8", 1, "must be followed by a key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseKeyScript(c.text);
      // Reached only when the parser returns without throwing. It marks the case as failed and
      // lets the loop go on.
      ADD_FAILURE() << "no fault found";
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(e.line(), c.line);
      // Only a part of the message is looked for, so the wording around it may change without
      // breaking the case.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // The page reads scripts without exceptions: the same first fault.
    std::optional<KeyScriptError> error;
    // TryParseKeyScript reports through its second argument and returns an empty optional, so
    // error must be filled before it is read below. The optional is new for each case, so no fault
    // is left over from the one before.
    EXPECT_FALSE(host::TryParseKeyScript(c.text, error).has_value());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line(), c.line);
    EXPECT_NE(std::string(error->what()).find(c.message), std::string::npos) << error->what();
  }
}

// A script names its course in its opening comments; one that names none
// plays on any course, and a course named after the keys begin is no tag.
TEST(KeyScript, NamesItsCourseInItsOpeningComments) {
  using host::ScriptCourseOf;
  const auto tag = ScriptCourseOf("\n# made by hand\n  #course:  1a2b3c4d  Long Gallery\nEnter\n");
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->hash, "1a2b3c4d");
  EXPECT_EQ(tag->line, 3);
  EXPECT_FALSE(ScriptCourseOf("# nothing\nEnter\n"));
  // The first course comment shares its line with Enter and the second comes after it, so neither
  // belongs to the opening.
  EXPECT_FALSE(ScriptCourseOf("Enter # course: 1a2b3c4d\n# course: 1a2b3c4d\n"));
  // What CourseTagLine writes must be readable by ScriptCourseOf. The line end is added here,
  // before the first key.
  EXPECT_EQ(ScriptCourseOf(host::CourseTagLine("0badcafe", "My Course") + "\nEnter")->hash, "0badcafe");
  // The tag is a comment to the parser.
  EXPECT_EQ(ParseKeyScript("# course: 1a2b3c4d\nEnter").size(), 1u);

  using host::WrongCourse;
  // An empty string means that the script may be played; otherwise the text is the reason for the
  // refusal.
  EXPECT_EQ(WrongCourse(std::nullopt, "4dc11af2", "Original"), "");
  EXPECT_EQ(WrongCourse(tag, "1a2b3c4d", "Long Gallery"), "");
  EXPECT_EQ(WrongCourse(tag, "4dc11af2", "Original"),
            "the key script was made on the course 1a2b3c4d, not on \"Original\" (4dc11af2)");
}

// Every host takes a script for a course the same way: another course's is
// refused at its tag, before a bad key further on is even read; a script for
// this course or for none is parsed, and its first fault named by line.
TEST(KeyScript, IsTakenForACourseOnlyWhenItsTagAllowsIt) {
  struct Case {
    const char* text;
    bool plays;
    int line;
    const char* fault;
    bool otherCourse;
  };
  const Case cases[] = {
      {"# course: 1a2b3c4d\nEnter\n", true, 0, "", false},
      {"Enter\nEsc\n", true, 0, "", false},
      {"\n# course: 0badcafe\nNoSuchKey\n", false, 2, "the key script was made on the course 0badcafe", true},
      {"# course: 1a2b3c4d\nEnter\nNoSuchKey\n", false, 3, "NoSuchKey", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts out filled on purpose: a script that plays must have this old fault cleared, or the
    // check of has_value below fails.
    std::optional<host::ScriptFault> fault = host::ScriptFault{9, "stale", true};
    const auto script = host::ScriptForCourse(c.text, "1a2b3c4d", "Long Gallery", fault);
    EXPECT_EQ(script.has_value(), c.plays);
    // Exactly one of the two is set: a script without a fault, or a fault without a script. The
    // fault is read below, so a mismatch stops the test.
    ASSERT_EQ(fault.has_value(), !c.plays);
    if (!fault) continue;
    EXPECT_EQ(fault->line, c.line);
    EXPECT_NE(fault->what.find(c.fault), std::string::npos) << fault->what;
    // Lets a caller tell a script for another course from one with a bad key without searching the
    // message.
    EXPECT_EQ(fault->otherCourse, c.otherCourse);
  }
}

}  // namespace
