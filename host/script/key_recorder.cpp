#include "host/script/key_recorder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host/dos/cp437.h"
#include "host/dos/dos_keys.h"
#include "host/script/key_script.h"
#include "platform/keyboard.h"

namespace host {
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

// The keys the BIOS table gives codes for, with what is held, each set of
// codes under the first name found: a key alone before Shift, Ctrl and Alt,
// the keys in the table's order (Enter's Ctrl+Enter before Ctrl+J).
struct NamedCodes {
  std::vector<std::uint8_t> codes;
  std::string token;
};

const std::vector<NamedCodes>& Names() {
  static const std::vector<NamedCodes> names = [] {
    struct Held {
      const char* prefix;
      Modifiers held;
    };
    const Held kHeld[] = {{"", {}}, {"shift+", {.shift = true}}, {"ctrl+", {.ctrl = true}}, {"alt+", {.alt = true}}};
    std::vector<NamedCodes> out;
    // The keypad gives nothing that the keys before it do not.
    for (int k = 0; k < static_cast<int>(PcKey::kPad0); ++k) {
      for (const Held& h : kHeld) {
        const Keystroke s = BiosKeystroke(static_cast<PcKey>(k), h.held);
        if (s.kind != Keystroke::kCodes && s.kind != Keystroke::kBreak) continue;
        std::vector<std::uint8_t> codes(s.Codes().begin(), s.Codes().end());
        if (std::any_of(out.begin(), out.end(), [&](const NamedCodes& n) { return n.codes == codes; })) continue;
        out.push_back({std::move(codes), h.prefix + std::string(ScriptKeyName(static_cast<PcKey>(k)))});
      }
    }
    return out;
  }();
  return names;
}

const std::string* NameOf(std::span<const std::uint8_t> codes) {
  for (const NamedCodes& n : Names())
    if (std::equal(n.codes.begin(), n.codes.end(), codes.begin(), codes.end())) return &n.token;
  return nullptr;
}

}  // namespace

std::optional<int> KeyTiming::Entered(platform::GameDuration now, bool bufferWasEmpty, bool gameWaiting) const {
  if (!bufferWasEmpty) return 0;
  if (gameWaiting) return std::nullopt;
  // Whole milliseconds, rounded down: the key is then pressed no later on
  // replay than the key test that first saw it here.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastRead_).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, host::kMaxDelayMs));
}

std::string KeyToken(std::span<const std::uint8_t> codes) {
  if (const std::string* name = NameOf(codes)) return *name;
  if (codes.size() == 1) {
    if (std::string t = TextOf(codes[0]); !t.empty()) return "\"" + t + "\"";
  }
  std::string s;
  for (auto c : codes) s += (s.empty() ? "" : " ") + std::string("code:") + std::to_string(c);
  return s;
}

KeyRecorder::KeyRecorder(Writer write, std::string_view heading) : write_(std::move(write)) {
  std::string head(heading);
  if (!head.empty()) head += '\n';
  write_(head + "# minibana key script, recorded in the window\n");
}

void KeyRecorder::Key(std::span<const std::uint8_t> codes, std::optional<int> afterMs) {
  held_.push_back({{codes.begin(), codes.end()}, afterMs, {}});
  ++heldKeys_;
  ++unread_;
}

void KeyRecorder::Break(std::optional<int> afterMs) {
  // From the last key back; a comment among them stays.
  for (auto it = held_.end(); unread_ > 0 && it != held_.begin();) {
    --it;
    if (it->codes.empty()) continue;
    afterMs = it->afterMs;
    it = held_.erase(it);
    --heldKeys_;
    --unread_;
  }
  static constexpr std::uint8_t kBreakCodes[] = {0, 0};
  Key(kBreakCodes, afterMs);
}

void KeyRecorder::Unread(std::size_t keys) {
  unread_ = std::min(keys, heldKeys_);
  WriteSettled();
}

void KeyRecorder::Comment(std::string_view text) {
  held_.push_back({{}, std::nullopt, std::string(text)});
  WriteSettled();
}

void KeyRecorder::Finish() {
  unread_ = 0;
  WriteSettled();
  EndLine();
}

void KeyRecorder::WriteSettled() {
  while (!held_.empty()) {
    const Entry& e = held_.front();
    if (e.codes.empty()) {
      EndLine();
      write_("# " + e.comment + "\n");
    } else if (heldKeys_ > unread_) {
      WriteKey(e.codes, e.afterMs);
      --heldKeys_;
    } else {
      break;
    }
    held_.pop_front();
  }
}

void KeyRecorder::WriteKey(std::span<const std::uint8_t> codes, std::optional<int> afterMs) {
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
  if (codes.size() == 1 && codes[0] == platform::key::kEnter) EndLine();
  else if (line_.size() > 72) EndLine();
}

void KeyRecorder::EndLine() {
  if (!line_.empty()) write_(line_ + "\n");
  line_.clear();
  textOpen_ = false;
}

}  // namespace host
