// The console message in the terminal's character set, ended by a line end.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <string>

#include "host/run/stdio_console.h"

namespace {

TEST(EncodeForConsole, SwedishLettersInEachCharacterSet) {
  struct Case {
    const char* codeset;
    std::string expected;
  };
  const std::string text = "fr\x86n \x84 \x94 \x8F";  // "från ä ö Å"
  const Case cases[] = {
      {"UTF-8", "fr\xC3\xA5n \xC3\xA4 \xC3\xB6 \xC3\x85"},
      {"utf8", "fr\xC3\xA5n \xC3\xA4 \xC3\xB6 \xC3\x85"},
      {"ISO-8859-1", "fr\xE5n \xE4 \xF6 \xC5"},
      {"CP850", "fr\x86n \x84 \x94 \x8F"},
      {"KOI8-R", "fran a o A"},  // no Swedish letters there: plain ones
      {"ANSI_X3.4-1968", "fran a o A"},
      {"NO-SUCH-CHARSET", "fran a o A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codeset);
    EXPECT_EQ(host::EncodeForConsole(text, c.codeset), c.expected);
  }
}

// Every character 128..255 as the C library's own code page 437 converter
// gives it (where the system has one).
TEST(EncodeForConsole, Utf8AgreesWithTheSystemsCodePage437) {
  iconv_t cd = ::iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP437 converter here";
  for (int c = 128; c < 256; ++c) {
    char in[1] = {static_cast<char>(c)};
    char out[8];
    char* src = in;
    char* dst = out;
    std::size_t srcLeft = 1, dstLeft = sizeof out;
    ASSERT_NE(::iconv(cd, &src, &srcLeft, &dst, &dstLeft), static_cast<std::size_t>(-1));
    EXPECT_EQ(host::EncodeForConsole(std::string(1, static_cast<char>(c)), "UTF-8"), std::string(out, dst))
        << "character " << c;
  }
  ::iconv_close(cd);
}

TEST(StdioConsole, MessageEndsItsLine) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  host::StdioConsole console(out, "UTF-8");
  console.Message("Kan ej skapa \"Golf.Qo\", vg. tag bort ev. klisterlappar fr\x86n skivan!");
  std::rewind(out);
  char buffer[200];
  std::size_t n = std::fread(buffer, 1, sizeof buffer, out);
  std::fclose(out);
  EXPECT_EQ(std::string(buffer, n),
            "Kan ej skapa \"Golf.Qo\", vg. tag bort ev. klisterlappar fr\xC3\xA5n skivan!\n");
}

}  // namespace
