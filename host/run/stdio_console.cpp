// Console messages in the terminal's own character set: the game's texts are
// code page 437 bytes, a terminal today mostly speaks UTF-8.
#include "host/run/stdio_console.h"

#include "host/dos/cp437.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cctype>
#include <cstdint>

namespace host {

namespace {

// Plain ASCII for the letters of 128..165 (ä is "a", æ "ae"); the other
// signs have no fair ASCII stand-in.
constexpr std::array<const char*, 38> kAsciiLetters = {
    "C", "u", "e", "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",  // 80
    "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "c", "L", "Y", "P", "f",  // 90
    "a", "i", "o", "u", "n", "N",                                                     // A0
};

// Control codes go out as the bytes they are; the message holds none.
std::string Utf8Of(std::uint8_t c) {
  std::string out;
  AppendUtf8(out, UnicodeOfCp437(c).value_or(c));
  return out;
}

std::string AsciiOf(std::uint8_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c - 0x80 < static_cast<int>(kAsciiLetters.size())) return kAsciiLetters[c - 0x80];
  if (c == 0xE1) return "ss";
  return "?";
}

bool IsUtf8(std::string_view codeset) {
  std::string folded;
  for (char ch : codeset)
    if (ch != '-' && ch != '_') folded += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return folded == "UTF8";
}

// Feeds one converted piece through iconv; false when the set lacks it.
bool Convert(iconv_t cd, const std::string& in, std::string& out) {
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buffer[16];
  char* dst = buffer;
  std::size_t dstLeft = sizeof buffer;
  if (::iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return false;
  }
  out.append(buffer, dst);
  return true;
}

}  // namespace

std::string ConsoleCodeset() {
  // A locale object of its own, so the program's global locale stays "C".
  locale_t loc = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) return "ANSI_X3.4-1968";
  std::string codeset = ::nl_langinfo_l(CODESET, loc);
  ::freelocale(loc);
  return codeset;
}

std::string EncodeForConsole(std::string_view cp437, std::string_view codeset) {
  std::string out;
  if (IsUtf8(codeset)) {
    for (unsigned char c : cp437) out += Utf8Of(c);
    return out;
  }
  iconv_t cd = ::iconv_open(std::string(codeset).c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (unsigned char c : cp437) out += AsciiOf(c);
    return out;
  }
  for (unsigned char c : cp437) {
    if (!Convert(cd, Utf8Of(c), out) && !Convert(cd, AsciiOf(c), out)) out += '?';
  }
  // A set with shift states ends in its initial one.
  char buffer[16];
  char* dst = buffer;
  std::size_t dstLeft = sizeof buffer;
  if (::iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1))
    out.append(buffer, dst);
  ::iconv_close(cd);
  return out;
}

void StdioConsole::Message(std::string_view cp437) {
  std::string text(cp437);
  if (text.empty() || text.back() != '\n') text += '\n';
  std::string encoded = EncodeForConsole(text, codeset_.empty() ? ConsoleCodeset() : codeset_);
  std::fwrite(encoded.data(), 1, encoded.size(), out_);
  std::fflush(out_);
}

}  // namespace host
