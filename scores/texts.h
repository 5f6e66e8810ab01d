// Every text of the score table, the board and the name entry, in code page
// 437 bytes (0x84 ä, 0x86 å, 0x94 ö, 0xDB full block).
#pragma once

#include <cstdint>
#include <string_view>

namespace scores::texts {

inline constexpr std::string_view kDefaultName = "Qo";
inline constexpr std::uint8_t kDefaultTotal = 40;

// Written to the text console when the score file can be neither opened nor
// created; the game ends after it.
inline constexpr std::string_view kCannotCreate =
    "Kan ej skapa \"Golf.Qo\", vg. tag bort ev. klisterlappar fr\x86" "n skivan!";

inline constexpr std::string_view kNamePrompt = "Ett godk\x84" "nt resultat; ditt namn:";
// Drawn in black after the name, it blacks out the cell of a character just
// removed; it is never drawn in a visible colour.
inline constexpr char kEraseBlock = '\xDB';

inline constexpr std::string_view kEscQuits = "  ESC Avslutar.";
inline constexpr std::string_view kEnterGoesOn = "Enter forts\x84" "tter.";
inline constexpr std::string_view kBoardTitle = "Ber\x94" "mda minigolfare:";
inline constexpr std::string_view kNamesHeading = "Golfare:";
inline constexpr std::string_view kTotalsHeading = "Slag:";

static_assert(kCannotCreate.size() == 67);

}  // namespace scores::texts
