#include "backends/window/sdl_window.h"

#include <algorithm>
#include <cstring>

#include "backends/window/gpu_check.h"
#include "backends/window/screen_picture.h"
#include "backends/window/surface_presenter.h"
#include "backends/window/texture_presenter.h"
#include "backends/window/window_manager.h"
#include "backends/window/x11_errors.h"
#include "platform/screen.h"

namespace backends::window {

namespace {

enum class Choice { Machine, Surface, Texture };

Choice chosenByEnvironment() {
  const char* asked = SDL_getenv("MOPSTER_PRESENTER");
  if (asked == nullptr) return Choice::Machine;
  if (SDL_strcasecmp(asked, "surface") == 0) return Choice::Surface;
  if (SDL_strcasecmp(asked, "texture") == 0) return Choice::Texture;
  return Choice::Machine;
}

// The window flags the renderer SDL would pick needs, so that making the
// renderer never replaces the window.
Uint32 flagsForRenderer() {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  std::string name = hint ? hint : "";
  if (name.empty()) {
    SDL_RendererInfo info{};
    if (SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0 && info.name) {
      name = info.name;
    }
  }
  if (name.rfind("opengl", 0) == 0) return SDL_WINDOW_OPENGL;
  if (name == "metal") return SDL_WINDOW_METAL;
  return 0;
}

}  // namespace

SDL_Window* Window::openWindow(Size size, bool fullscreen, Uint32 rendererFlags,
                               std::string& error) {
  Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | rendererFlags;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("mopster", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.w, size.h, flags);
  if (!window) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 240);
  if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
  return window;
}

std::unique_ptr<Window> Window::create(Size size, bool fullscreen, std::string& error,
                                       Scaling scaling) {
  Choice choice = chosenByEnvironment();
  // Without a GPU there is no renderer worth trying.
  if (choice == Choice::Machine && !displayMayHaveGpu()) choice = Choice::Surface;
  std::unique_ptr<Window> w(new Window());
  const Uint32 rendererFlags = choice == Choice::Surface ? 0 : flagsForRenderer();
  // Full screen comes after, by setFullscreen: without a window manager the
  // window has to do it itself.
  w->window_ = openWindow(size, false, rendererFlags, error);
  // A driver without OpenGL (SDL's dummy one, say) still has a surface.
  if (!w->window_ && rendererFlags != 0) w->window_ = openWindow(size, false, 0, error);
  if (!w->window_) return nullptr;

  // A GPU that is really the CPU draws the whole window for every picture:
  // drawing the changed pixels straight into the window costs far less.
  if (choice != Choice::Surface) {
    w->presenter_ = TexturePresenter::create(w->window_, choice == Choice::Texture);
  }
  if (!w->presenter_) w->presenter_ = SurfacePresenter::create(w->window_, error);
  if (!w->presenter_ && choice == Choice::Machine) {
    w->presenter_ = TexturePresenter::create(w->window_, true);
  }
  if (!w->presenter_) {
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    return nullptr;
  }
  w->presenter_->setScaling(scaling);
  w->picture_ = platform::Picture{
      platform::kScreenWidth, platform::kScreenHeight,
      std::vector<std::uint32_t>(platform::kScreenWidth * platform::kScreenHeight, 0)};
  if (fullscreen) w->setFullscreen(true);
  return w;
}

Window::~Window() {
  if (displayLost()) {
    // The window went with the connection; the process ends soon after.
    static_cast<void>(presenter_.release());
    return;
  }
  presenter_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

void Window::show(const platform::Screen& screen) {
  std::vector<platform::PictureRect> changed = updatePicture(picture_, screen, palette_);
  if (changed.empty() && visible_) return;
  present(std::move(changed), false);
}

void Window::present(std::vector<platform::PictureRect> changed, bool overlayMoved) {
  if (overlay_ || overlayMoved) {
    // The overlay is drawn afresh over a fresh copy; where it was and where
    // it is now are shown again along with the screen's changes.
    if (!overlayArea_.empty()) changed.push_back(overlayArea_);
    overlayArea_ = {};
    if (overlay_) {
      composed_ = picture_;
      overlayArea_ = overlay_(composed_);
      // The overlay draws in the standard colours.
      drawnInPalette(composed_, picture_, overlayArea_, palette_);
      if (!overlayArea_.empty()) changed.push_back(overlayArea_);
    }
  }
  if (!visible_) {
    if (displayLost()) return;  // showing waits for the server's answer
    SDL_ShowWindow(window_);
    visible_ = true;
    presenter_->resized();
    presenter_->redraw(shown());
    dirty_ = false;
    return;
  }
  presenter_->show(shown(), changed);
}

void Window::setOverlay(Overlay overlay) {
  overlay_ = std::move(overlay);
  if (visible_) present({}, true);
}

void Window::overlayChanged() {
  if (visible_) present({}, true);
}

void Window::setPalette(Palette palette, const platform::Screen* screen) {
  if (palette == palette_) return;
  palette_ = palette;
  if (!screen) return;
  picture_ = renderInPalette(*screen, palette_);
  if (visible_) present({platform::PictureRect{0, 0, picture_.width, picture_.height}}, false);
}

Box Window::pictureBox() const {
  return presenter_->pictureBox();
}

void Window::redraw() {
  presenter_->redraw(shown());
  dirty_ = false;
}

void Window::redrawIfNeeded() {
  if (dirty_ && visible_) redraw();
}

void Window::toggleFullscreen() {
  setFullscreen(!isFullscreen());
}

bool Window::isFullscreen() const {
  return coversScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setFullscreen(bool on) {
  if (on == isFullscreen()) return;
  if (!hasWindowManager(window_)) {
    // No one to ask: the window covers the screen itself, and goes back.
    if (on) {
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
  presenter_->resized();
  dirty_ = true;
}

bool Window::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          presenter_->resized();
          dirty_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          dirty_ = true;
          break;
        default:
          break;
      }
      return true;
    case SDL_RENDER_TARGETS_RESET:
      dirty_ = true;
      return true;
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone with the old device; they come back from the
      // picture kept here.
      presenter_->lostTextures();
      dirty_ = true;
      return true;
    default:
      return false;
  }
}

platform::Picture Window::readBack() {
  return presenter_->readBack(shown());
}

}  // namespace backends::window
