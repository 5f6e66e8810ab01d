// Console messages in the terminal's own character set: the game's texts are
// code page 437 bytes, a terminal today mostly speaks UTF-8.
#include "platform/stdio_console.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cctype>
#include <cstdint>

namespace platform {

namespace {

// Unicode code points of code page 437 characters 128..255.
constexpr std::array<char32_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Plain ASCII for the letters of 128..165 (ä is "a", æ "ae"); the other
// signs have no fair ASCII stand-in.
constexpr std::array<const char*, 38> kAsciiLetters = {
    "C", "u", "e", "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",  // 80
    "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "c", "L", "Y", "P", "f",  // 90
    "a", "i", "o", "u", "n", "N",                                                     // A0
};

std::string Utf8Of(std::uint8_t c) {
  char32_t u = c < 0x80 ? c : kCp437High[c - 0x80];
  std::string out;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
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

}  // namespace platform
