/*
 * Sorts each SDL event into input for the player's keyboard or pointer, delivered at once, or a
 * Request that the run has to carry out. Key presses are translated first, and their codes go
 * through Keys, as typed text does; an event without a case here is offered to the pads. Once
 * ending_ is set, game keys, clicks and pad buttons come back as kEndKey instead, while the
 * window's own keys, Tab excepted, keep their meaning.
 */
#include "backends/window/input.h"

#include "backends/window/key_map.h"

namespace window {

WindowInput::Request WindowInput::Handle(const SDL_Event& e, platform::GameDuration now) {
  switch (e.type) {
    case SDL_QUIT:
      return Request::kClose;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Request::kClose;
      // Tab may be let go while another window has the keyboard, and that release would not arrive
      // here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return Request::kCardHidden;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED)
        return Request::kRedraw;
      return Request::kNone;
    case SDL_RENDER_DEVICE_RESET:
      return Request::kLostTextures;
    case SDL_KEYDOWN: {
      const KeyAction a = TranslateKeyDown(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
      // The text that SDL may send for this key would say the same again.
      swallowText_ = a.kind != KeyAction::kNone;
      const bool repeat = e.key.repeat != 0;
      switch (a.kind) {
        // A held key repeats: the switches act on the first press only, while the volume keys
        // below step with each repeat.
        case KeyAction::kToggleFullscreen: return repeat ? Request::kNone : Request::kFullscreen;
        case KeyAction::kScreenshot: return repeat ? Request::kNone : Request::kScreenshot;
        case KeyAction::kCard:
          if (ending_) return Request::kEndKey;
          return repeat ? Request::kNone : Request::kCardShown;
        case KeyAction::kMute: return repeat ? Request::kNone : Request::kMute;
        case KeyAction::kQuieter: return Request::kQuieter;
        case KeyAction::kLouder: return Request::kLouder;
        case KeyAction::kCodes: return Keys({a.codes, static_cast<std::size_t>(a.count)});
        case KeyAction::kBreak:
          if (ending_) return Request::kEndKey;
          if (keys_) keys_->Break();
          return Request::kNone;
        // These differ in swallowText_ alone: after kNone the typed text still counts, after
        // kIgnore it is dropped.
        case KeyAction::kNone:
        case KeyAction::kIgnore: return Request::kNone;
      }
      return Request::kNone;
    }
    case SDL_KEYUP:
      // Modifiers are not looked at, so kCardHidden can come without a kCardShown before it, as
      // after Shift+Tab.
      return e.key.keysym.sym == SDLK_TAB ? Request::kCardHidden : Request::kNone;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      // Noted even on the closing picture and while a script plays, when the movement goes no
      // further.
      pointer_.Moved(now);
      if (ending_) return e.type == SDL_MOUSEBUTTONDOWN ? Request::kEndKey : Request::kNone;
      if (keys_ && !keys_->ScriptPlays())
        WindowPointer::Handle(e, keys_->pointer(), [&](int x, int y) { return screen_.PixelAt(x, y); }, now);
      return Request::kNone;
    case SDL_TEXTINPUT: {
      if (swallowText_) {
        // One key down swallows one text event at most.
        swallowText_ = false;
        return Request::kNone;
      }
      Request r = Request::kNone;
      for (std::uint8_t c : TypedTextCodes(e.text.text)) r = Keys({&c, 1});
      return r;
    }
    default:
      // With no keyboard given, a press on the closing picture types nothing and only ends it.
      switch (pads_.Handle(e, ending_ ? nullptr : keys_)) {
        case Gamepads::Seen::kPressed: return ending_ ? Request::kEndKey : Request::kNone;
        case Gamepads::Seen::kNothing:
        case Gamepads::Seen::kOther: return Request::kNone;
      }
      return Request::kNone;
  }
}

WindowInput::Request WindowInput::Keys(std::span<const std::uint8_t> codes) {
  if (ending_) return Request::kEndKey;
  if (keys_) keys_->Type(codes);
  return Request::kNone;
}

}  // namespace window
