// A note of the window's in full screen, where no title bar shows it: drawn
// in the game's own 8x8 font in the black bars beside or below the picture,
// never over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/picture/layout.h"

namespace window {

struct Caption {
  host::Rect place;                  // in output pixels, within a bar
  std::vector<std::uint32_t> argb;   // place.w x place.h, opaque
};

// A line of text in code page 437, with an ink (ARGB) for each character.
struct InkedLine {
  std::string cp437;
  std::vector<std::uint32_t> ink;
  void Add(std::string_view cp437Text, std::uint32_t colour) {
    cp437 += cp437Text;
    ink.insert(ink.end(), cp437Text.size(), colour);
  }
};

// The font's glyphs are 8x8; lines are 2 apart, at scale 1.
inline constexpr int kGlyph = 8, kLineGap = 2;

// The colours of the game's palette that the window's own texts use.
inline constexpr std::uint32_t kYellow = 0xFFFFFF55, kWhite = 0xFFFFFFFF, kGrey = 0xFFAAAAAA, kCyan = 0xFF55FFFF;

// Text as the font has it: UTF-8 in code page 437, '?' for what it lacks.
std::string Cp437Text(std::string_view utf8);
// Words into lines of at most `columns` characters; a longer word is cut.
std::vector<std::string> Wrap(const std::string& text, int columns);
// The lines painted in the game's 8x8 font at `scale`, on black, with
// `margin` output pixels of black around them; place.x and place.y are 0.
Caption PaintLines(const std::vector<InkedLine>& lines, int scale, int margin = 0);

// The note laid out for an output of `output` pixels showing the picture at
// `picture`: word-wrapped into the widest bar, its text scaled with the
// output. Nothing when the bars are too narrow for it.
std::optional<Caption> LayCaption(std::string_view utf8, host::Size output, host::Rect picture);

}  // namespace window
