// The text console of a terminal: messages go to standard error, as lines,
// in the character set of the user's locale.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace host {

// The character set of the user's locale (LC_CTYPE as the environment sets
// it), as nl_langinfo names it: "UTF-8", "ISO-8859-1", "ANSI_X3.4-1968"...
std::string ConsoleCodeset();

// Code page 437 text in the named character set. UTF-8 needs no converter;
// any other set goes through iconv, and a character the set lacks (or a set
// iconv does not know) falls back to plain ASCII: the letter without its
// accent, or '?'.
std::string EncodeForConsole(std::string_view cp437, std::string_view codeset);

class StdioConsole : public platform::Console {
 public:
  // codeset: empty for the locale's own.
  explicit StdioConsole(std::FILE* out = stderr, std::string codeset = {})
      : out_(out), codeset_(std::move(codeset)) {}
  // Writes the message and ends its line, so the shell's prompt does not
  // follow it on the same line.
  void Message(std::string_view cp437) override;

 private:
  std::FILE* out_;
  std::string codeset_;
};

}  // namespace host
