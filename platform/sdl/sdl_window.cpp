/*
 * Keeps a copy of the last picture and draws it, scaled, into an SDL window. A new picture goes to
 * a streaming texture, then through draw to the window, and is presented. Window events only set
 * dirty_; redrawIfNeeded does the drawing later, so a burst of events costs one redraw. Textures
 * can be dropped whenever needed, since draw rebuilds them from the picture kept.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>

#include "platform/sdl/window_manager.h"

namespace platform::sdl {

// On failure the half-built window is released by its destructor, which is why that one checks
// each handle for null.
std::unique_ptr<Window> Window::create(Size size, bool fullscreen, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  w->window_ = SDL_CreateWindow("mopster", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                size.h, flags);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 320, 240);
  // No vsync: the game presents only when the picture changed, and its
  // pace comes from its own clock.
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_TARGETTEXTURE);
  // A renderer without render targets will do as well: draw then scales in a single sharp step.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
    // The smaller of the two limits holds for both sides of a texture.
    w->maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  }
  w->targetsWork_ = SDL_RenderTargetSupported(w->renderer_) == SDL_TRUE;
  if (fullscreen) w->setFullscreen(true);
  // A black picture stands in until the first show, so that the redraw below has something to
  // upload.
  w->picture_ = Picture{320, 200, std::vector<std::uint32_t>(320 * 200, 0)};
  w->redraw();
  return w;
}

Window::~Window() {
  // Textures belong to the renderer, and the renderer to the window, so they go in that order.
  destroyTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::destroyTextures() {
  if (source_) SDL_DestroyTexture(source_);
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  source_ = enlarged_ = nullptr;
  sourceW_ = sourceH_ = enlargedW_ = enlargedH_ = 0;
}

// The texture is reused while the size stays the same and replaced when it changes, as between
// text and graphics screens.
bool Window::makeSourceTexture(int width, int height) {
  if (source_ && sourceW_ == width && sourceH_ == height) return true;
  if (source_) SDL_DestroyTexture(source_);
  source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              width, height);
  if (!source_) return false;
  SDL_SetTextureBlendMode(source_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
  sourceW_ = width;
  sourceH_ = height;
  return true;
}

// A picture whose pixel count does not match its size is skipped, since SDL would read past the
// end of the buffer.
void Window::upload() {
  const Picture& p = picture_;
  if (p.width <= 0 || p.height <= 0 ||
      p.rgb.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) {
    return;
  }
  if (!makeSourceTexture(p.width, p.height)) return;
  SDL_UpdateTexture(source_, nullptr, p.rgb.data(), p.width * static_cast<int>(sizeof(Uint32)));
}

void Window::show(const Picture& picture) {
  picture_ = picture;
  upload();
  redraw();
}

// Measured in output pixels, not window units: the two differ on a high-DPI display.
Box Window::pictureBox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return boxForScaling(scaling_, w, h, picture_.width, picture_.height);
}

// Leaves the frame unpresented, so that readBack can read the pixels first.
void Window::draw() {
  if (!source_) upload();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clearing also blackens the borders the picture does not cover.
  SDL_RenderClear(renderer_);
  if (!source_) return;
  Box box = pictureBox();
  if (box.w <= 0 || box.h <= 0) return;
  SDL_Rect dst{box.x, box.y, box.w, box.h};
  if (!smoothsLastStep(scaling_)) {
    SDL_RenderCopy(renderer_, source_, nullptr, &dst);
    return;
  }

  // Smooth scaling takes two steps: a sharp enlargement by whole factors, then a linear stretch
  // into the box, which blurs only the edges of the enlarged pixels. With factors 4 and 5, a
  // 320x200 picture is first drawn at 1280x1000.
  Prescale k = prescaleFor(sourceW_, sourceH_, box, maxTexture_);
  int ew = sourceW_ * k.x, eh = sourceH_ * k.y;
  if (targetsWork_ && (enlargedW_ != ew || enlargedH_ != eh)) {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ew, eh);
    // Zero after a failure makes the next draw try again.
    enlargedW_ = enlarged_ ? ew : 0;
    enlargedH_ = enlarged_ ? eh : 0;
    if (enlarged_) {
      SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    }
  }
  if (enlarged_ && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &dst);
  } else {
    // Without render targets: plain sharp scaling straight into the box.
    SDL_RenderCopy(renderer_, source_, nullptr, &dst);
  }
}

void Window::redraw() {
  draw();
  SDL_RenderPresent(renderer_);
  dirty_ = false;
}

void Window::redrawIfNeeded() {
  if (dirty_) redraw();
}

void Window::toggleFullscreen() {
  setFullscreen(!isFullscreen());
}

// dirty_ and the mouse cursor change only once the switch has gone through; if SDL refuses it,
// both stay as they were.
void Window::setFullscreen(bool on) {
  if (on == isFullscreen()) return;
  if (!hasWindowManager(window_)) {
    // No one to ask: the window covers the screen itself, and goes back.
    if (on) {
      // Saved before the border, position and size change, as these values are what leaving full
      // screen restores.
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_Rect screen{};
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    } else {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    coversScreen_ = on;
  } else if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    return;
  }
  SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
  dirty_ = true;
}

bool Window::isFullscreen() const {
  // The first flag covers the case without a window manager, which SDL knows nothing about.
  return coversScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// True means the event needs no further handling. That goes for every window event, even one
// ignored here, so a caller that wants them must look first.
bool Window::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          dirty_ = true;
          break;
        default:
          break;
      }
      return true;
    case SDL_RENDER_TARGETS_RESET:
      // Only the contents of enlarged_ are lost, and draw fills it anew each time.
      dirty_ = true;
      return true;
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone with the old device; they come back from the
      // picture kept here.
      destroyTextures();
      dirty_ = true;
      return true;
    default:
      return false;
  }
}

Picture Window::readBack() {
  // Drawn afresh because the back buffer is undefined after a present; for the same reason the
  // read comes before the present below.
  draw();
  Picture out;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  out.width = w;
  out.height = h;
  out.rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.rgb.data(),
                           w * static_cast<int>(sizeof(Uint32))) != 0) {
    // A failed read gives an empty picture.
    out = {};
  }
  // Clears the alpha byte, leaving 0xRRGGBB.
  for (auto& px : out.rgb) px &= 0xFFFFFFu;
  SDL_RenderPresent(renderer_);
  return out;
}

}  // namespace platform::sdl
