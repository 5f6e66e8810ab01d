#!/usr/bin/env python3
"""Generates platform/font8x8.cpp: the 8x8 code page 437 glyphs of the game's
text, taken from the Debian console fonts (package console-setup-linux).

Usage: tools/make_font8x8.py [--fonts DIR] [--out platform/font8x8.cpp]

Each code 0..255 is mapped to its Unicode character by the code page 437 table
below (with the graphic characters at 0x01..0x1F and 0x7F, as the PC shows
them); the glyph is looked up in the Unicode table of Uni2-VGA8 first, then in
the other *-VGA8 fonts. Codes 0, 32 and 255 are blank. A code that no font
holds is drawn from HAND_DRAWN below (the tool says so in the output).
"""

import argparse
import glob
import gzip
import os
import sys

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE512 = 0x01
PSF1_MODEHASTAB = 0x02
PSF1_SEPARATOR = 0xFFFF
PSF1_STARTSEQ = 0xFFFE

DEBIAN_PACKAGE = "console-setup-linux"
PREFERRED_FONT = "Uni2-VGA8.psf.gz"

# The PC's graphic characters for the control codes 0x01..0x1F.
CP437_LOW = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
# The upper half, 0x80..0xFF.
CP437_HIGH = (
    "ÇüéâäàåçêëèïîìÄÅ"
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩"
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0"
)
BLANK_CODES = (0x00, 0x20, 0xFF)

# The Unicode tables of these fonts point the Greek letters of the PC's upper
# half at glyphs of other characters (pi shows the triple bar, sigma the
# less-or-equal sign, Omega a box corner, alpha the sharp s...), so the fonts'
# entries for them are not used.
MISMAPPED = set("αΓπΣστΦΘΩδφε")

# The box pieces that mix single and double lines exist only in a thin style
# (one-pixel strokes) that does not join the font's own single and double
# lines (two-pixel strokes at columns 3-4, 2-3 and 5-6; rows 4, and 2 and 4),
# so they are drawn here in that geometry.
MIXED_BOX = set("╡╢╖╕╜╛╞╟╧╨╤╥╙╘╒╓╫╪")

# Glyphs drawn by hand, in the style of the PC's 8x8 font, for the mismapped
# letters above and for the characters that no console font holds. Rows top to
# bottom, '#' = set.
HAND_DRAWN = {
    "►": ["#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......", "........"],
    "◄": ["......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.", "........"],
    "₧": ["#####...", "##..##..", "##..##..", "#####.#.", "##...##.", "##..####", "##...##.", "##...###"],
    "⌐": ["........", "........", "........", "#######.", "##......", "##......", "........", "........"],
    "α": ["........", "........", ".###.##.", "##.###..", "##.#....", "##.###..", ".###.##.", "........"],
    "Γ": ["#######.", "##...##.", "##......", "##......", "##......", "##......", "##......", "........"],
    "π": ["........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..", "........"],
    "Σ": ["#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######.", "........"],
    "σ": ["........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###....", "........"],
    "τ": ["........", ".###.##.", "##.###..", "...##...", "...##...", "...##...", "...##...", "........"],
    "Φ": ["######..", "..##....", ".####...", "##..##..", "##..##..", ".####...", "..##....", "######.."],
    "Θ": ["..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...", "........"],
    "Ω": ["..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"],
    "δ": ["...####.", "..##....", "...##...", ".#####..", "##..##..", "##..##..", ".####...", "........"],
    "∞": ["........", "........", ".######.", "##.##.##", "##.##.##", ".######.", "........", "........"],
    "φ": [".....##.", "....##..", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....", "##......"],
    "ε": ["..###...", ".##.....", "##......", "#####...", "##......", ".##.....", "..###...", "........"],
    "∩": [".####...", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "........"],
    "≡": ["........", "#######.", "........", "#######.", "........", "#######.", "........", "........"],
    "╡": ["...##...", "...##...", "#####...", "...##...", "#####...", "...##...", "...##...", "...##..."],
    "╢": ["..##.##.", "..##.##.", "..##.##.", "..##.##.", "####.##.", "..##.##.", "..##.##.", "..##.##."],
    "╖": ["........", "........", "........", "........", "#######.", "..##.##.", "..##.##.", "..##.##."],
    "╕": ["........", "........", "#####...", "...##...", "#####...", "...##...", "...##...", "...##..."],
    "╜": ["..##.##.", "..##.##.", "..##.##.", "..##.##.", "#######.", "........", "........", "........"],
    "╛": ["...##...", "...##...", "#####...", "...##...", "#####...", "........", "........", "........"],
    "╞": ["...##...", "...##...", "...#####", "...##...", "...#####", "...##...", "...##...", "...##..."],
    "╟": ["..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.###", "..##.##.", "..##.##.", "..##.##."],
    "╧": ["...##...", "...##...", "########", "........", "########", "........", "........", "........"],
    "╨": ["..##.##.", "..##.##.", "..##.##.", "..##.##.", "########", "........", "........", "........"],
    "╤": ["........", "........", "########", "........", "########", "...##...", "...##...", "...##..."],
    "╥": ["........", "........", "........", "........", "########", "..##.##.", "..##.##.", "..##.##."],
    "╙": ["..##.##.", "..##.##.", "..##.##.", "..##.##.", "..######", "........", "........", "........"],
    "╘": ["...##...", "...##...", "...#####", "...##...", "...#####", "........", "........", "........"],
    "╒": ["........", "........", "...#####", "...##...", "...#####", "...##...", "...##...", "...##..."],
    "╓": ["........", "........", "........", "........", "..######", "..##.##.", "..##.##.", "..##.##."],
    "╫": ["..##.##.", "..##.##.", "..##.##.", "..##.##.", "########", "..##.##.", "..##.##.", "..##.##."],
    "╪": ["...##...", "...##...", "########", "...##...", "########", "...##...", "...##...", "...##..."],
}


def cp437_to_unicode():
    table = {}
    for code in range(256):
        if code == 0:
            table[code] = "\u0000"
        elif code < 0x20:
            table[code] = CP437_LOW[code - 1]
        elif code < 0x7F:
            table[code] = chr(code)
        elif code == 0x7F:
            table[code] = "⌂"
        else:
            table[code] = CP437_HIGH[code - 0x80]
    assert len(CP437_LOW) == 31 and len(CP437_HIGH) == 128
    return table


def read_psf1(path):
    """Returns {unicode char: (8 row bytes, characters listed before it on that glyph)}
    of an 8x8 PSF1 font with a Unicode table."""
    data = gzip.open(path).read()
    if data[:2] != PSF1_MAGIC:
        raise ValueError(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    if height != 8:
        raise ValueError(f"{path}: glyphs are {height} rows high, not 8")
    count = 512 if mode & PSF1_MODE512 else 256
    glyphs = [data[4 + i * 8: 4 + (i + 1) * 8] for i in range(count)]
    chars = {}
    if not mode & PSF1_MODEHASTAB:
        return chars
    pos = 4 + count * 8
    for index in range(count):
        in_sequence = False
        listed = []
        while True:
            value = int.from_bytes(data[pos:pos + 2], "little")
            pos += 2
            if value == PSF1_SEPARATOR:
                break
            if value == PSF1_STARTSEQ:
                in_sequence = True  # combining sequences are not single characters
            elif not in_sequence:
                chars.setdefault(chr(value), (glyphs[index], "".join(listed)))
                listed.append(chr(value))
    return chars


def own_glyph(entry, wanted):
    """A glyph listed first for another character of the code page is that
    character's; the fonts lend it to look-alikes (the up arrow to the up
    triangle), which the PC draws differently."""
    rows, listed_before = entry
    return not any(c in wanted for c in listed_before)


def rows_from_picture(picture):
    assert len(picture) == 8 and all(len(r) == 8 for r in picture)
    return bytes(int(r.replace("#", "1").replace(".", "0"), 2) for r in picture)


def build(font_dir):
    preferred = os.path.join(font_dir, PREFERRED_FONT)
    others = sorted(p for p in glob.glob(os.path.join(font_dir, "*-VGA8.psf.gz"))
                    if os.path.basename(p) != PREFERRED_FONT)
    fonts = [(os.path.basename(p), read_psf1(p)) for p in [preferred] + others]
    glyphs, sources = [], []
    wanted = set(cp437_to_unicode().values())
    for code, char in cp437_to_unicode().items():
        if code in BLANK_CODES:
            glyphs.append(bytes(8))
            sources.append("blank")
            continue
        found = None if char in MISMAPPED | MIXED_BOX else next(
            ((name, chars[char][0]) for name, chars in fonts
             if char in chars and own_glyph(chars[char], wanted)), None)
        if found:
            sources.append(found[0])
            glyphs.append(found[1])
        elif char in HAND_DRAWN:
            sources.append("hand")
            glyphs.append(rows_from_picture(HAND_DRAWN[char]))
        else:
            sys.exit(f"no font holds U+{ord(char):04X} (code 0x{code:02X}); draw it in HAND_DRAWN")
    check_distinct(glyphs)
    return glyphs, sources


def check_distinct(glyphs):
    """Every code but the blanks is a different character, so no two glyphs may match."""
    seen = {}
    for code, rows in enumerate(glyphs):
        if code in BLANK_CODES:
            continue
        if not any(rows):
            sys.exit(f"code 0x{code:02X} has an empty glyph")
        if rows in seen:
            sys.exit(f"codes 0x{seen[rows]:02X} and 0x{code:02X} have the same glyph")
        seen[rows] = code


def code_ranges(codes):
    ranges, start = [], None
    for c in codes + [None]:
        if start is not None and (c is None or c != prev + 1):
            ranges.append(f"0x{start:02X}" if start == prev else f"0x{start:02X}-0x{prev:02X}")
            start = None
        if c is not None and start is None:
            start = c
        prev = c
    return ", ".join(ranges)


def write_cpp(glyphs, sources, out):
    by_source = {}
    for code, source in enumerate(sources):
        by_source.setdefault(source, []).append(code)
    lines = [
        "// The 8x8 code page 437 glyphs the game writes all its texts with.",
        "//",
        "// Generated by tools/make_font8x8.py; do not edit by hand.",
        f"// Glyphs from the Debian package {DEBIAN_PACKAGE}, files",
        "// /usr/share/consolefonts/*-VGA8.psf.gz (PSF1, 8x8, with Unicode tables).",
        "// Licence, as /usr/share/doc/console-setup-linux/copyright states it:",
        "// \"All console fonts are public domain by nature.\"",
        "//",
        "// Each code is mapped to its Unicode character by the code page 437 table",
        "// (graphic characters at 0x01-0x1F and 0x7F) and looked up in",
        f"// {PREFERRED_FONT} first, then in the other VGA8 fonts; a glyph that a font",
        "// lends to a look-alike (its up arrow to the up triangle) is not taken. Sources:",
    ]
    order = ["blank", PREFERRED_FONT] + sorted(k for k in by_source if k not in ("blank", PREFERRED_FONT))
    for source in order:
        if source not in by_source:
            continue
        label = {"blank": "blank (no glyph)", "hand": "drawn by hand in the tool"}.get(source, source)
        text = f"//   {label}: {code_ranges(by_source[source])}"
        # Wrap long range lists.
        while len(text) > 100:
            cut = text.rfind(", ", 0, 100)
            lines.append(text[:cut + 1])
            text = "//     " + text[cut + 2:]
        lines.append(text)
    if "hand" in by_source:
        table = cp437_to_unicode()
        hand = [table[c] for c in by_source["hand"]]
        missing = "".join(c for c in hand if c not in MISMAPPED | MIXED_BOX)
        lines += [
            "// Drawn by hand: " + missing + " (no VGA8 font holds them);",
            "// " + "".join(c for c in hand if c in MISMAPPED) +
            " (the fonts map these Greek letters to glyphs of other characters);",
            "// " + "".join(c for c in hand if c in MIXED_BOX) +
            " (the fonts have them only in a thin style that does not join the",
            "// font's own two-pixel box lines).",
        ]
    lines.append("")
    lines += [
        "#include \"platform/font8x8.h\"",
        "",
        "namespace platform {",
        "",
        "// Row 0 is the top; bit 0x80 is the leftmost pixel.",
        "const std::array<Glyph8x8, 256> kFont8x8 = {{",
    ]
    table = cp437_to_unicode()
    for code, rows in enumerate(glyphs):
        char = table[code]
        shown = f"U+{ord(char):04X}"
        if code not in BLANK_CODES and 0x20 < ord(char) and char != "\\":
            shown += f" {char}"
        body = ", ".join(f"0x{b:02X}" for b in rows)
        lines.append(f"    {{{{{body}}}}},  // 0x{code:02X} {shown}")
    lines += ["}};", "", "}  // namespace platform", ""]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts", default="/usr/share/consolefonts")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "platform", "font8x8.cpp"))
    args = parser.parse_args()
    glyphs, sources = build(args.fonts)
    write_cpp(glyphs, sources, args.out)
    for source in sorted(set(sources)):
        print(f"{source}: {code_ranges([c for c, s in enumerate(sources) if s == source])}")


if __name__ == "__main__":
    main()
