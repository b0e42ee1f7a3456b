#include <string>

#include "app/file_system.h"
#include "backends/window/screenshot.h"
#include "backends/window/sdl_backend_impl.h"
#include "backends/window/shot_picture.h"
#include "backends/window/window_keys.h"
#include "platform/key_buffer.h"

namespace backends::window {

namespace {

// How long the window is drawn again and again after a full-screen switch.
constexpr double kSettleMs = 300;

}  // namespace

void SdlBackend::Impl::toggleFullscreen() {
  window->toggleFullscreen();
  kept.keepFullscreen(fullscreen());
  // An X server without a window manager may clear the window after the
  // switch with no event to say so: draw it again for a little while.
  redrawUntilMs = wallMs() + kSettleMs;
}

// raw: the screen's own pixels in the game's colours; aspect: what the
// window shows, at 1280x960.
platform::Picture SdlBackend::Impl::screenshotPicture() const {
  if (!screen) return {};
  if (screenshotShape == app::settings::ScreenshotShape::Raw) return platform::render(*screen);
  return aspectShot(window->shownPicture(), window->scaling());
}

void SdlBackend::Impl::screenshot() {
  std::string error;
  if (!screen) return;
  if (auto file = saveScreenshot(screenshotPicture(), screenshotFolder(), error)) {
    say("screenshot saved to " + app::utf8(*file));
  } else {
    say("no screenshot: " + error);
  }
}

bool SdlBackend::Impl::windowKey(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN) return false;
  const SDL_Keysym& k = e.key.keysym;
  const bool mine = isFullscreenKey(k) || isPauseKey(k) || isScreenshotKey(k);
  if (!mine) return false;
  platform::KeyBuffer none;
  keyboard.handle(e, none);  // so that any text it sends is dropped too
  keyboard.dropTextOf(k);
  if (e.key.repeat) return true;
  if (isFullscreenKey(k)) {
    toggleFullscreen();
  } else if (isPauseKey(k)) {
    pauseAsked = true;
  } else {
    screenshot();
  }
  return true;
}

}  // namespace backends::window
