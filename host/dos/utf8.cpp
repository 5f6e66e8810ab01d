/*
 * Decodes UTF-8 strictly, one character a call, and builds on that a lossy conversion to code page
 * 437.
 */
#include "host/dos/utf8.h"

#include "host/dos/cp437.h"

namespace host {

// The caller keeps i below text.size(): the first byte is read unchecked.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  int extra;
  char32_t c;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07;
  } else {
    return std::nullopt;
  }
  if (i + extra >= text.size()) return std::nullopt;  // cut short
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // The least value each length may carry, indexed by continuation bytes: C0 80 decodes to 0,
  // below 0x80, so it is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return c;
}

std::vector<std::uint8_t> TypedTextCodes(std::string_view utf8) {
  std::vector<std::uint8_t> codes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<char32_t> c = NextUtf8(utf8, i);
    if (!c) {
      // A failed decode leaves i where it was, so without this step the loop would never end.
      ++i;  // not UTF-8: skip the byte
      continue;
    }
    if (auto code = Cp437FromUnicode(*c)) codes.push_back(*code);
  }
  return codes;
}

}  // namespace host
