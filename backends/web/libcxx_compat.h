// What the browser build's standard library (the libc++ of clang 14, in
// Debian's emscripten) lacks of C++20 and the game uses: std::bit_cast.
// Included before every source of that build only.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
