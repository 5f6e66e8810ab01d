// The start-up screen with its side panel and sprites, and the closing screen.
#pragma once

#include "game/state.h"
#include "platform/platform.h"

namespace screens {

// Texts of the panel and the closing screen, code page 437.
inline constexpr char kMakerLine[] = "Qo Software ";
inline constexpr char kTitle[] = "Qo-MINIBANA";
inline constexpr char kSpeedLabel[] = "Fart";
inline constexpr char kSpinLabel[] = "\x18\x1b Skruv \x19\x1a";
// Ours to word: 15 and 34 characters.
inline constexpr char kMakerNotice[] = "Qo-Software '91";
inline constexpr char kMakerAddress[] = "Kvarnv\x84gen 17 B, S-123 45 Lillstad";

void InitScreen(game::GameState& s, platform::Platform& p);
platform::Task<> ClosingScreen(platform::Platform& p);

}  // namespace screens
