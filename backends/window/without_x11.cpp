// The window's X11 parts where the game is built without X11 (Windows):
// no X server destroys the window from outside, and no window manager is
// missing.
#include <SDL.h>

#include "backends/window/gpu_check.h"
#include "backends/window/window_manager.h"
#include "backends/window/x11_errors.h"

namespace backends::window {

void takeOverXErrors() {}

void watchWindowLoss(SDL_Window*) {}

bool windowLost() {
  return false;
}

bool displayLost() {
  return false;
}

bool hasWindowManager(SDL_Window*) {
  return true;
}

bool displayMayHaveGpu() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  return SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
}

}  // namespace backends::window
