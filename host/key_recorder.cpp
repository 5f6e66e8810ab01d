#include "host/key_recorder.h"

#include <algorithm>
#include <array>

#include "host/cp437.h"
#include "host/key_script.h"
#include "platform/keyboard.h"

namespace platform::host {
namespace {

// UTF-8 of a code page 437 code that a quoted text can carry, or "".
std::string TextOf(std::uint8_t code) {
  auto c = UnicodeOfCp437(code);
  // A space or a quote mark would end or split the quoted text.
  if (!c || *c == U' ' || *c == U'"') return "";
  std::string s;
  AppendUtf8(s, *c);
  return s;
}

const char* NameOf(std::span<const std::uint8_t> codes) {
  if (codes.size() == 1) {
    switch (codes[0]) {
      case key::kBackspace: return "Backspace";
      case 9: return "Tab";
      case key::kEnter: return "Enter";
      case key::kEsc: return "Esc";
      case key::kSpace: return "Space";
      default: return nullptr;
    }
  }
  if (codes.size() == 2 && codes[0] == 0) {
    static const char* const kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    if (codes[1] >= 59 && codes[1] <= 68) return kF[codes[1] - 59];
    switch (codes[1]) {
      case key::kHome: return "Home";
      case key::kUp: return "Up";
      case key::kPgUp: return "PgUp";
      case key::kLeft: return "Left";
      case key::kRight: return "Right";
      case key::kEnd: return "End";
      case key::kDown: return "Down";
      case key::kPgDn: return "PgDn";
      case key::kIns: return "Ins";
      case key::kDel: return "Del";
      default: return nullptr;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<int> KeyTiming::Entered(GameDuration now, bool bufferWasEmpty, bool gameWaiting) const {
  if (!bufferWasEmpty) return 0;
  if (gameWaiting) return std::nullopt;
  // Whole milliseconds, rounded down: the key is then pressed no later on
  // replay than the key test that first saw it here.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastRead_).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, host::kMaxDelayMs));
}

std::string KeyToken(std::span<const std::uint8_t> codes) {
  if (const char* name = NameOf(codes)) return name;
  if (codes.size() == 1) {
    if (std::string t = TextOf(codes[0]); !t.empty()) return "\"" + t + "\"";
  }
  std::string s;
  for (auto c : codes) s += (s.empty() ? "" : " ") + std::string("code:") + std::to_string(c);
  return s;
}

KeyRecorder::KeyRecorder(std::ostream& out) : out_(out) {
  out_ << "# minibana key script, recorded in the window\n";
  out_.flush();
}

void KeyRecorder::Key(std::span<const std::uint8_t> codes, std::optional<int> afterMs) {
  std::string text = codes.size() == 1 && !NameOf(codes) ? TextOf(codes[0]) : "";
  if (afterMs) {
    EndLine();
    line_ = "+" + std::to_string(*afterMs) + " ";
  } else if (!text.empty() && textOpen_) {
    line_.insert(line_.size() - 1, text);
    return;
  } else if (!line_.empty()) {
    line_ += ' ';
  }
  line_ += KeyToken(codes);
  textOpen_ = !text.empty();
  // Enter closes a step of play (an aim, a name): a line of its own.
  if (codes.size() == 1 && codes[0] == key::kEnter) EndLine();
  else if (line_.size() > 72) EndLine();
}

void KeyRecorder::Comment(std::string_view text) {
  EndLine();
  out_ << "# " << text << "\n";
  out_.flush();
}

void KeyRecorder::Finish() { EndLine(); }

void KeyRecorder::EndLine() {
  if (!line_.empty()) {
    out_ << line_ << "\n";
    out_.flush();
  }
  line_.clear();
  textOpen_ = false;
}

}  // namespace platform::host
