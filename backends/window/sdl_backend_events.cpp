#include <algorithm>

#include "backends/window/overlay.h"
#include "backends/window/sdl_backend_impl.h"
#include "backends/window/x11_errors.h"

namespace backends::window {

void SdlBackend::Impl::windowEvent(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return;
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && kept.settings().pauseOnFocusLoss)
    pauseAsked = true;
  if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen())
    windowedSize = {e.window.data1, e.window.data2};
}

void SdlBackend::Impl::handle(const SDL_Event& e, platform::Input& input) {
  if (e.type == SDL_QUIT) throw platform::QuitRequested{};
  if (stripEvent(e, input)) return;
  if (windowKey(e)) return;
  if (keyboard.handle(e, input.keys)) return;
  windowEvent(e);
  if (window->handle(e)) return;
  if (!gamepads) return;
  if (auto button = gamepads->pressed(e)) {
    // Back is Esc wherever the game reads keys; no other button types one.
    if (*button == SDL_CONTROLLER_BUTTON_BACK)
      input.keys.push(platform::keys::ordinary(platform::keys::kEsc));
    if (*button == SDL_CONTROLLER_BUTTON_START) pauseAsked = true;
    stripPadButton(*button, true, input);
    return;
  }
  if (auto button = gamepads->released(e)) {
    stripPadButton(*button, false, input);
    return;
  }
  gamepads->handle(e);
}

// Ctrl+C, SIGTERM or the window destroyed from outside end the run.
void SdlBackend::Impl::checkOutside() const {
  if (interrupted != nullptr && *interrupted != 0) throw platform::QuitRequested{};
  if (windowLost()) {
    say("the window was closed from outside; the game ends");
    throw platform::QuitRequested{};
  }
}

void SdlBackend::Impl::drain(platform::Input& input) {
  checkOutside();
  SDL_Event e;
  // What comes after a pause request waits for the pause.
  while (!pauseAsked && SDL_PollEvent(&e)) handle(e, input);
  if (pauseAsked) holdPause();
  // A pad owns joystick A while it is plugged in, and takes it along when
  // it leaves; without one, a script's stick stays as the script set it.
  platform::StickState pad = gamepads ? gamepads->read() : platform::StickState{};
  if (pad.present || padPresent) input.stick = pad;
  padPresent = pad.present;
  if (overlaySet && screen && screen->cursorVisible() && cursorShowsAt(wallMs()) != cursorShown)
    window->overlayChanged();
  redrawIfNeeded();
}

void SdlBackend::Impl::waitForEvents(platform::Input& input, int ms) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, std::max(1, ms))) handle(e, input);
  drain(input);
}

}  // namespace backends::window
