// Code page 437, the character set of the game's texts and key codes, and
// its meeting points with Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The Unicode character of a printable code page 437 code (32..255); the
// control codes 0..31 and 127 have none here.
std::optional<char32_t> UnicodeOfCp437(std::uint8_t code);

// The code page 437 code of a Unicode character, if it has one (printable
// ASCII and the upper half).
std::optional<std::uint8_t> Cp437FromUnicode(char32_t c);

// Appends the UTF-8 bytes of a character.
void AppendUtf8(std::string& out, char32_t c);

// Code page 437 text in UTF-8; a control code becomes '?'.
std::string Utf8OfCp437(std::string_view cp437);

}  // namespace host
