#include "backends/window/x11_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>

#include <X11/Xlib.h>

namespace backends::window {

namespace {

// Xlib calls its error handlers without any context, so what they need can
// only live here.
std::atomic<bool> lost{false};
std::atomic<bool> connectionLost{false};
std::atomic<bool> lossTaken{false};  // the game has seen it and is on its way out

constexpr std::string_view kClosedFromOutside =
    "mopster: the window was closed from outside; the game ends\n";

// Once the connection is gone, the game ends at its next look outside, well
// within this. A call on the dead connection may never come back, though:
// Xlib waits for ever for an event that cannot come (SDL waits so for the
// window to be mapped), spinning without end. Nothing is then left to save
// that the game has not saved (the files are written whole), so the process
// ends as on a close.
constexpr auto kStuckAfter = std::chrono::seconds(4);

void endIfStuck() {
  std::this_thread::sleep_for(kStuckAfter);
  if (!lossTaken) std::fwrite(kClosedFromOutside.data(), 1, kClosedFromOutside.size(), stderr);
  std::fflush(stderr);
  std::_Exit(0);
}

XErrorHandler previous = nullptr;
std::atomic<XID> watched{0};
std::atomic<Display*> watchedDisplay{nullptr};

int onXError(Display* display, XErrorEvent* error) {
  const bool aboutWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (aboutWindow && watched != 0 && error->resourceid == watched) {
    lost = true;
    return 0;
  }
  return previous != nullptr ? previous(display, error) : 0;
}

// The connection itself is gone: the X server ended, or cut the game off
// (`xdotool windowkill`). Xlib would print its own message and exit(1).
int onXIOError(Display* display) {
  connectionLost = true;
  lost = true;
  // Only the window's own connection is taken over; for any other, Xlib
  // still exits when this returns.
  if (display != watchedDisplay)
    std::fputs("mopster: the connection to the display was lost\n", stderr);
  return 0;
}

// Called when onXIOError returns, instead of Xlib's exit: the connection
// stays dead for good, every later call on it returns at once, and the game
// ends at its next look outside.
void onConnectionLost(Display*, void*) {
  static std::atomic<bool> watching{false};
  if (watching.exchange(true)) return;
  try {
    std::thread(endIfStuck).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the game still ends at its next look outside.
  }
}

}  // namespace

void takeOverXErrors() {
  XErrorHandler before = XSetErrorHandler(onXError);
  if (before != onXError) previous = before;
  XSetIOErrorHandler(onXIOError);
}

void watchWindowLoss(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    watched = info.info.x11.window;
    watchedDisplay = info.info.x11.display;
    XSetIOErrorExitHandler(info.info.x11.display, onConnectionLost, nullptr);
  }
}

bool windowLost() {
  if (!lost) return false;
  lossTaken = true;
  return true;
}

bool displayLost() {
  return connectionLost;
}

}  // namespace backends::window
