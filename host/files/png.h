// Screen pictures as PNG files (snapshots, screenshots).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/graphics.h"

namespace host {

// Writes the frame as a 640x350 RGB PNG, palette applied, as it would show.
// On failure returns false and puts the reason in *error.
bool WritePng(const std::string& path, const platform::Graphics& gfx, std::string* error = nullptr);

// Writes width x height pixels given as 0x00RRGGBB, row by row.
bool WriteRgbPng(const std::string& path, int width, int height, std::span<const std::uint32_t> rgb,
                 std::string* error = nullptr);

}  // namespace host
