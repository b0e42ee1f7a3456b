// Loaded into the game with LD_PRELOAD: the X server (the process
// MOPSTER_TEST_SERVER_PID) ends just as the window is first shown, and a
// request that fails on the lost connection leaves the window's attributes
// reading "unmapped", as whatever was in their memory may well say. SDL then
// waits for the window to be mapped, on a connection that is gone.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

struct SDL_Window;

namespace {

// The game loads SDL and Xlib for its window on its own, out of sight of
// RTLD_NEXT: the real functions are taken from the libraries themselves.
template <typename Function>
Function real(const char* library, const char* name) {
  void* loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  void* found = loaded != nullptr ? dlsym(loaded, name) : nullptr;
  if (found == nullptr) std::abort();
  return reinterpret_cast<Function>(found);
}

}  // namespace

extern "C" void SDL_ShowWindow(SDL_Window* window) {
  static const auto show = real<void (*)(SDL_Window*)>("libSDL2-2.0.so.0", "SDL_ShowWindow");
  if (const char* server = std::getenv("MOPSTER_TEST_SERVER_PID")) {
    kill(static_cast<pid_t>(std::atol(server)), SIGKILL);
    // The server's sockets close as it dies, within moments.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  show(window);
}

extern "C" Status XGetWindowAttributes(Display* display, Window window,
                                       XWindowAttributes* attributes) {
  static const auto get =
      real<Status (*)(Display*, Window, XWindowAttributes*)>("libX11.so.6", "XGetWindowAttributes");
  const Status status = get(display, window, attributes);
  if (status == 0) std::memset(attributes, 0, sizeof *attributes);
  return status;
}
