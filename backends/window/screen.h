// The window that shows the game's screen: palette applied at each frame,
// the old monitor's shape, sharp scaling at any size, full screen on demand.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/window/caption.h"
#include "host/picture/layout.h"
#include "host/scores/scorecard.h"
#include "platform/graphics.h"

namespace window {

using namespace host;  // built on the shared host parts

struct ScreenOptions {
  bool fullscreen = false;
  int zoom = 0;  // 0 fits the desktop
  bool aspect = true;
};

class Screen {
 public:
  explicit Screen(ScreenOptions options) : options_(options) {}
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Opens the window (SDL's video must be up). Throws std::runtime_error.
  void Open();
  bool IsOpen() const { return window_ != nullptr; }
  // The first picture has been shown.
  bool HasFrame() const { return haveFrame_; }
  Uint32 WindowId() const { return windowId_; }

  // Shows the frame as it stands, palette applied.
  void Present(const platform::Graphics& gfx);
  // Shows the last frame again (the window was resized or uncovered).
  void Redraw();
  // The renderer lost its textures: they are made anew at the next frame.
  void LostTextures();
  void ToggleFullscreen();
  bool IsFullscreen() const;
  // The screen pixel under a point of the window (a mouse's position); off
  // the screen when it lies on the bars around the picture.
  Point PixelAt(int windowX, int windowY) const;
  // The window's title, now or when it opens.
  void SetTitle(const std::string& title);
  // A note of the moment, shown in the bars around the picture while in
  // full screen, where the title is not seen; empty for none.
  void SetCaption(const std::string& caption);
  // The round's card (it must outlive the screen), shown in a bar where one
  // holds it, or over the picture; from the next frame on.
  void SetCard(const host::Scorecard* card, host::Language language) {
    card_ = card;
    language_ = language;
  }
  void ShowCardOver(bool over) { cardOver_ = over; }
  // The display's frame period.
  std::uint32_t FramePeriodUs() const { return framePeriodUs_; }
  // The window system's connection, to sleep on: the X display's socket,
  // or -1 under any other window system (or no window).
  int DisplayConnection() const;

 private:
  void Draw(bool newFrame);
  void DrawOnSurface();
  Size OutputSize() const;
  // What the window shows around the picture (or over it, for the card).
  void DrawAside(Size output, Rect picture);
  void DrawImage(const Caption& image);
  void SetIcon();
  void Magnify();

  ScreenOptions options_;
  std::string title_ = "Qo-MINIBANA";
  std::string caption_;
  const host::Scorecard* card_ = nullptr;
  host::Language language_ = host::Language::kEnglish;
  bool cardOver_ = false;
  SDL_Window* window_ = nullptr;
  Uint32 windowId_ = 0;
  SDL_Renderer* renderer_ = nullptr;  // none where the game draws on the window's surface
  bool onSurface_ = false;
  SDL_Texture* magnified_ = nullptr;  // the frame blown up by whole numbers
  Size magnifiedSize_;
  int maxTexture_ = 4096;
  std::uint32_t framePeriodUs_ = 16667;
  std::vector<std::uint32_t> rgb_;  // the frame, palette applied
  bool haveFrame_ = false;
};

}  // namespace window
