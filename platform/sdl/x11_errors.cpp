/*
 * Catches X errors about one watched window and notes the loss in `lost` for windowLost() to tell,
 * while other errors go on to the handler that was there before.
 */
#include "platform/sdl/x11_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

#include <X11/Xlib.h>

namespace platform::sdl {

namespace {

// Xlib calls its error handler without any context, so what it needs can only
// live here.
std::atomic<bool> lost{false};

XErrorHandler previous = nullptr;
std::atomic<XID> watched{0};

int onXError(Display* display, XErrorEvent* error) {
  const bool aboutWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (aboutWindow && watched != 0 && error->resourceid == watched) {
    lost = true;
    return 0;
  }
  return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void takeOverXErrors() {
  XErrorHandler before = XSetErrorHandler(onXError);
  // On a second call onXError itself comes back; kept as `previous`, it would call itself without
  // end.
  if (before != onXError) previous = before;
}

void watchWindowLoss(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    watched = info.info.x11.window;
  }
}

bool windowLost() {
  // Stays true once set: nothing here clears it.
  return lost;
}

}  // namespace platform::sdl
