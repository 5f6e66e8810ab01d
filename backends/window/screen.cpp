#include "backends/window/screen.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "backends/window/caption.h"
#include "backends/window/card.h"
#include "backends/window/graphics_card.h"
#include "backends/window/sharp_scale.h"
#include "host/picture/icon.h"
#include "backends/window/x_errors.h"

namespace window {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// With MINIBANA_REPORT_FIRST_FRAME set, the moment the first picture is
// shown goes to standard error, in microseconds of the system clock, so that
// tools/bench.sh can time the start of the window from outside.
void ReportFirstFrame() {
  if (!std::getenv("MINIBANA_REPORT_FIRST_FRAME")) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "minibana: first frame at %lld us\n",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

}  // namespace

Screen::~Screen() {
  KeepXErrorsHarmless();  // whatever SDL set since, a late error about the window is harmless
  if (magnified_) SDL_DestroyTexture(magnified_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Screen::Open() {
  if (window_) return;
  const bool card = HasGraphicsCard();
  if (!card) {
    // SDL's own renderer, and its window surface without OpenGL behind it.
    // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION set in the
    // environment still decide.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  // A zoom that would put part of the window off the desktop (and ask for a
  // picture the size of several screens) is held to the largest that fits.
  const Size shape = PictureShape(options_.aspect);
  const int fits = WindowSize(0, options_.aspect, {usable.w, usable.h}).w / shape.w;
  if (options_.zoom > fits) {
    std::cerr << "minibana: scale " << options_.zoom << " (" << shape.w * options_.zoom << "x" << shape.h * options_.zoom
              << ") does not fit the desktop (" << usable.w << "x" << usable.h << "); scale " << fits << " it is\n";
    options_.zoom = fits;
  }
  Size size = WindowSize(options_.zoom, options_.aspect, {usable.w, usable.h});
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window_) Fail("cannot open the window");
  windowId_ = SDL_GetWindowID(window_);
  // Smaller, the game's 8x8 texts could not be read.
  SDL_SetWindowMinimumSize(window_, shape.w, shape.h);

  // Without a graphics card the processor draws every frame, and SDL's
  // software renderer would do it twice over: the blow-up into a texture,
  // then that scaled again into the window's surface. The game draws into
  // that surface itself, in one pass, where its pixels are plain 32-bit RGB
  // (as on X11) and SDL_RENDER_DRIVER asks for no renderer.
  if (!card && !std::getenv("SDL_RENDER_DRIVER")) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    onSurface_ = surface && surface->format->format == SDL_PIXELFORMAT_RGB888;
  }
  if (!onSurface_) {
    // No vsync: presenting must never hold up the game's own timing.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) Fail("cannot draw in the window");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
      maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  }

  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate >= 24 &&
      mode.refresh_rate <= 500) {
    framePeriodUs_ = 1000000u / static_cast<std::uint32_t>(mode.refresh_rate);
  }
  rgb_.assign(static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight, 0);
  // No black frame first: the window opens for the game's first picture,
  // which follows at once (Frames::OpenForPicture).
}

void Screen::Present(const platform::Graphics& gfx) {
  if (!window_) return;
  gfx.ToRgb(rgb_);
  const bool first = !haveFrame_;
  haveFrame_ = true;
  Draw(true);
  if (first) {
    ReportFirstFrame();
    SetIcon();
  }
}

// After the first picture: drawing the icon is no part of showing the game,
// and cost its first frame some 7 ms.
void Screen::SetIcon() {
  std::vector<std::uint8_t> icon = host::DrawIcon(64);
  if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }
}

void Screen::Redraw() {
  if (window_ && haveFrame_) Draw(false);
}

void Screen::LostTextures() {
  if (magnified_) SDL_DestroyTexture(magnified_);
  magnified_ = nullptr;
}

Size Screen::OutputSize() const {
  int w = 0, h = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  } else {
    SDL_GetWindowSizeInPixels(window_, &w, &h);
  }
  return {w, h};
}

void Screen::Draw(bool newFrame) {
  if (onSurface_) {
    DrawOnSurface();
    return;
  }
  const auto [ow, oh] = OutputSize();
  Layout layout = FitPicture({ow, oh}, options_.aspect, maxTexture_);
  if (!magnified_ || !(magnifiedSize_ == layout.magnified)) {
    LostTextures();
    magnified_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   layout.magnified.w, layout.magnified.h);
    if (!magnified_) return;
    SDL_SetTextureBlendMode(magnified_, SDL_BLENDMODE_NONE);
    magnifiedSize_ = layout.magnified;
    newFrame = true;
  }
  if (newFrame) Magnify();
  // The smooth step from the whole-number blow-up to the window's size; at
  // a whole-number zoom it is 1:1 and nearest keeps it exact.
  const bool exact = layout.dest.w == layout.magnified.w && layout.dest.h == layout.magnified.h;
  SDL_SetTextureScaleMode(magnified_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect dest{layout.dest.x, layout.dest.y, layout.dest.w, layout.dest.h};
  SDL_RenderCopy(renderer_, magnified_, nullptr, &dest);
  DrawAside({ow, oh}, layout.dest);
  SDL_RenderPresent(renderer_);
}

void Screen::DrawOnSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew when the window's size changed
  if (!surface) return;
  const Size output{surface->w, surface->h};
  const Layout layout = FitPicture(output, options_.aspect);
  const Rect& d = layout.dest;
  const SDL_Rect bars[] = {{0, 0, output.w, d.y},
                           {0, d.y + d.h, output.w, output.h - d.y - d.h},
                           {0, d.y, d.x, d.h},
                           {d.x + d.w, d.y, output.w - d.x - d.w, d.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, 0);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  DrawSharp(rgb_, layout, static_cast<std::uint8_t*>(surface->pixels) + d.y * surface->pitch + d.x * 4, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  DrawAside(output, d);
  SDL_UpdateWindowSurface(window_);
}

void Screen::DrawAside(Size output, Rect picture) {
  if (!caption_.empty() && IsFullscreen()) {
    if (auto caption = LayCaption(caption_, output, picture)) DrawImage(*caption);
  }
  if (!card_) return;
  if (cardOver_) {
    DrawImage(LayCardOver(*card_, language_, picture));
  } else if (auto card = LayCardInBar(*card_, language_, output, picture)) {
    DrawImage(*card);
  }
}

void Screen::DrawImage(const Caption& image) {
  const Rect& r = image.place;
  if (r.w <= 0 || r.h <= 0) return;
  if (onSurface_) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.argb.data()), r.w, r.h, 32, r.w * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!from) return;
    SDL_Rect place{r.x, r.y, r.w, r.h};
    SDL_BlitSurface(from, nullptr, SDL_GetWindowSurface(window_), &place);
    SDL_FreeSurface(from);
    return;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r.w, r.h);
  if (!texture) return;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_UpdateTexture(texture, nullptr, image.argb.data(), r.w * 4);
  const SDL_Rect place{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(renderer_, texture, nullptr, &place);
  SDL_DestroyTexture(texture);
}

void Screen::Magnify() {
  // Each pixel becomes an m x n block: rows widened once, then repeated.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(magnified_, nullptr, &pixels, &pitch) != 0) return;
  const int m = magnifiedSize_.w / platform::kScreenWidth, n = magnifiedSize_.h / platform::kScreenHeight;
  const std::size_t rowBytes = static_cast<std::size_t>(magnifiedSize_.w) * 4;
  auto* base = static_cast<std::uint8_t*>(pixels);
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * n * pitch);
    const std::uint32_t* src = &rgb_[static_cast<std::size_t>(y) * platform::kScreenWidth];
    if (m == 1) {
      std::memcpy(row, src, rowBytes);
    } else {
      for (int x = 0; x < platform::kScreenWidth; ++x) std::fill_n(row + x * m, m, src[x]);
    }
    for (int k = 1; k < n; ++k) std::memcpy(base + (static_cast<std::size_t>(y) * n + k) * pitch, row, rowBytes);
  }
  SDL_UnlockTexture(magnified_);
}

bool Screen::IsFullscreen() const {
  if (!window_) return options_.fullscreen;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Screen::SetTitle(const std::string& title) {
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void Screen::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (IsFullscreen()) Redraw();
}

void Screen::ToggleFullscreen() {
  if (!window_) {
    options_.fullscreen = !options_.fullscreen;
    return;
  }
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

Point Screen::PixelAt(int windowX, int windowY) const {
  if (!window_) return {-1, -1};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const auto [ow, oh] = OutputSize();
  if (ww <= 0 || wh <= 0) return {-1, -1};
  // A high-DPI window has more output pixels than window points.
  const double sx = static_cast<double>(ow) / ww, sy = static_cast<double>(oh) / wh;
  return ScreenPixelAt(FitPicture({ow, oh}, options_.aspect, maxTexture_), (windowX + 0.5) * sx, (windowY + 0.5) * sy);
}

int Screen::DisplayConnection() const {
  if (!window_) return -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

}  // namespace window
