// The browser's keys as the game's DOS codes. A KeyboardEvent names its key
// (`key`: "ArrowUp", "å") and the key's place (`code`: "Numpad8"); the
// places and names are turned into the keys of the shared key table, and
// typed characters into code page 437, so å ä ö Å Ä Ö é work on any layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace web {

struct DomKey {
  std::string_view key;   // KeyboardEvent.key
  std::string_view code;  // KeyboardEvent.code
  bool ctrl = false, alt = false, shift = false, meta = false;
};

struct KeyPress {
  enum Use {
    kGame,     // the game's key: `codes` go to it (none for a key it ignores); the browser does nothing
    kBrowser,  // the browser's own (Tab, F11, F12, Ctrl+Tab, Alt+Left, ...): left alone
  };
  Use use = kBrowser;
  std::vector<std::uint8_t> codes;
  bool breaks = false;  // Ctrl+Break, for PlayerKeyboard::Break
};

KeyPress TranslateDomKey(const DomKey& k);

}  // namespace web
