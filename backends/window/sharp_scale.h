// The sharp scaling (host/picture/layout.h) in one pass, for a window the processor
// draws itself: every output pixel is what the whole-number blow-up and
// then the linear step to the destination would give, without making the
// blown-up picture in between. Where there is no graphics card that picture
// was a texture of several megabytes, made fresh for the first frame and
// copied once more by the linear step.
#pragma once

#include <cstdint>
#include <span>

#include "host/picture/layout.h"

namespace window {

// `frame` is the 640x350 screen, 0x00RRGGBB; `out` the top left pixel of
// layout.dest in a picture of 32-bit pixels (the same layout), `pitch` bytes
// a row.
void DrawSharp(std::span<const std::uint32_t> frame, const host::Layout& layout, std::uint8_t* out, int pitch);

}  // namespace window
