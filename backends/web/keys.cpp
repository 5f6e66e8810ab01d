#include "backends/web/keys.h"


namespace backends::web {
namespace {

struct Named {
  std::string_view dom;
  std::string_view name;  // in the shared key table
};

// The keypad by its place, so that it is the cursor pad with NumLock on or
// off, as in the window.
constexpr Named kKeypad[] = {
    {"Numpad7", "Home"}, {"Numpad8", "Up"},   {"Numpad9", "PgUp"},      {"Numpad4", "Left"},
    {"Numpad6", "Right"}, {"Numpad1", "End"}, {"Numpad2", "Down"},      {"Numpad3", "PgDn"},
    {"Numpad0", "Ins"},  {"NumpadDecimal", "Del"}, {"NumpadEnter", "Enter"},
};

constexpr Named kKeys[] = {
    {"ArrowUp", "Up"},     {"ArrowDown", "Down"}, {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
    {"Home", "Home"},      {"End", "End"},        {"PageUp", "PgUp"},    {"PageDown", "PgDn"},
    {"Insert", "Ins"},     {"Delete", "Del"},     {"Enter", "Enter"},    {"Escape", "Esc"},
    {"Backspace", "Backspace"}, {" ", "Space"},   {"F1", "F1"},          {"F2", "F2"},
    {"F3", "F3"},          {"F4", "F4"},          {"F5", "F5"},          {"F6", "F6"},
    {"F7", "F7"},          {"F8", "F8"},          {"F9", "F9"},          {"F10", "F10"},
};

KeyPress Game(std::vector<std::uint8_t> codes) { return {KeyPress::kGame, std::move(codes)}; }

// One character, whatever its length in UTF-8 ("a", "å", "€"); named keys
// ("Shift", "Dead", "Unidentified") are longer.
bool OneCharacter(std::string_view s) {
  if (s.empty()) return false;
  auto b = static_cast<unsigned char>(s[0]);
  std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  return n == s.size();
}

}  // namespace

KeyPress TranslateDomKey(const DomKey& k) {
  // Ctrl, Alt and Meta combinations are the browser's (reload, close, the
  // menus); Ctrl with Alt is AltGr on many layouts, which types characters.
  const bool altGr = k.ctrl && k.alt && !k.meta && OneCharacter(k.key) && static_cast<unsigned char>(k.key[0]) >= 0x80;
  if ((k.ctrl || k.alt || k.meta) && !altGr) return {};
  if (k.code == "Numpad5") return Game({});  // no key of the cursor pad
  for (const auto& n : kKeypad)
    if (k.code == n.dom) return Game(platform::host::KeyCodesByName(n.name).value_or(std::vector<std::uint8_t>{}));
  for (const auto& n : kKeys)
    if (k.key == n.dom) return Game(platform::host::KeyCodesByName(n.name).value_or(std::vector<std::uint8_t>{}));
  // A typed character: its code page 437 code, or nothing for one without.
  if (OneCharacter(k.key)) return Game(platform::host::TypedTextCodes(k.key));
  return {};
}

// The one place of the browser build that catches an exception: the build
// names it (EXCEPTION_CATCHING_ALLOWED), and nothing else pays for catching.
extern "C" bool mb_parse_script(std::string_view text, platform::host::KeyScript& out, std::string& why,
                                int& line) {
  try {
    out = platform::host::ParseKeyScript(text);
    return true;
  } catch (const platform::host::KeyScriptError& e) {
    why = e.what();
    line = e.line();
    return false;
  }
}

bool ParseScript(std::string_view text, platform::host::KeyScript& out, std::string& why, int& line) {
  return mb_parse_script(text, out, why, line);
}

}  // namespace backends::web
