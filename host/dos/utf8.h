// UTF-8 as every host meets it (typed text, key scripts), decoded in one
// place, and typed text as the code page 437 codes the game reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace host {

// Decodes the character at text[i] and moves i past it; nothing (and i
// unmoved) for bytes that are not UTF-8: a stray or cut-short sequence, an
// overlong form, a surrogate, past U+10FFFF.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i);

// Typed text as code page 437 codes; characters without one are dropped,
// and so are control characters (those come as keys) and bytes that are not
// UTF-8.
std::vector<std::uint8_t> TypedTextCodes(std::string_view utf8);

}  // namespace host
