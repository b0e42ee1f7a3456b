#include <optional>

#include "backends/window/sdl_backend_impl.h"
#include "backends/window/window_keys.h"

namespace backends::window {

namespace {

// While paused nothing moves: wake seldom, but often enough to see a signal.
constexpr int kPausedWaitMs = 100;

}  // namespace

// Game time stands still until a key, a pad button, a touch or a click has
// been pressed and let go (so that nothing of it, not even its repeat,
// reaches the game); the speaker holds its place.
void SdlBackend::Impl::holdPause() {
  pauseAsked = false;
  paused = true;
  const double pausedAt = wallMs();
  if (audio) audio->hold(true);
  showFrame();
  std::optional<SDL_Scancode> heldKey;
  std::optional<SDL_GameControllerButton> heldButton;
  bool heldPointer = false;
  for (bool waiting = true; waiting;) {
    SDL_Event e;
    checkOutside();
    if (!SDL_WaitEventTimeout(&e, kPausedWaitMs)) continue;
    if (e.type == SDL_QUIT) throw platform::QuitRequested{};
    if (e.type == SDL_KEYDOWN && !e.key.repeat && !isModifier(e.key.keysym.scancode)) {
      if (isFullscreenKey(e.key.keysym) || isScreenshotKey(e.key.keysym)) {
        windowKey(e);
        showFrame();
      } else {
        heldKey = e.key.keysym.scancode;
      }
    } else if (e.type == SDL_KEYUP) {
      waiting = e.key.keysym.scancode != heldKey;
    } else if (e.type == SDL_FINGERDOWN ||
               (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID)) {
      heldPointer = true;
    } else if (e.type == SDL_FINGERUP ||
               (e.type == SDL_MOUSEBUTTONUP && e.button.which != SDL_TOUCH_MOUSEID)) {
      waiting = !heldPointer;
    } else if (auto button = gamepads ? gamepads->pressed(e) : std::nullopt) {
      heldButton = button;
    } else if (auto up = gamepads ? gamepads->released(e) : std::nullopt) {
      waiting = up != heldButton;
    } else if (e.type != SDL_TEXTINPUT) {  // text typed while paused is not the game's
      windowEvent(e);
      window->handle(e);
      if (gamepads) gamepads->handle(e);
    }
    redrawIfNeeded();
  }
  pauseAsked = false;
  paused = false;
  pacer.hold(wallMs() - pausedAt);
  if (audio) audio->hold(false);
  showFrame();
}

}  // namespace backends::window
