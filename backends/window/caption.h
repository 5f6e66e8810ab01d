// A note of the window's in full screen, where no title bar shows it: drawn
// in the game's own 8x8 font in the black bars beside or below the picture,
// never over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/picture/layout.h"

namespace window {

struct Caption {
  host::Rect place;                  // in output pixels, within a bar
  std::vector<std::uint32_t> argb;   // place.w x place.h, opaque
};

// The note laid out for an output of `output` pixels showing the picture at
// `picture`: word-wrapped into the widest bar, its text scaled with the
// output. Nothing when the bars are too narrow for it.
std::optional<Caption> LayCaption(std::string_view utf8, host::Size output, host::Rect picture);

}  // namespace window
