#include "backends/window/x11_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define MOPSTER_HAS_X11 1
#endif

namespace backends::window {

namespace {

// Xlib calls its error handler without any context, so what it needs can only
// live here.
std::atomic<bool> lost{false};

#ifdef MOPSTER_HAS_X11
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
#endif

}  // namespace

void takeOverXErrors() {
#ifdef MOPSTER_HAS_X11
  XErrorHandler before = XSetErrorHandler(onXError);
  if (before != onXError) previous = before;
#endif
}

void watchWindowLoss(SDL_Window* window) {
#ifdef MOPSTER_HAS_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    watched = info.info.x11.window;
  }
#else
  (void)window;
#endif
}

bool windowLost() {
  return lost;
}

}  // namespace backends::window
