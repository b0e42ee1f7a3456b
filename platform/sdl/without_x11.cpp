// The window's X11 parts where the game is built without X11 (Windows):
// no X server destroys the window from outside, and no window manager is
// missing.
#include <SDL.h>

#include "platform/sdl/gpu_check.h"
#include "platform/sdl/window_manager.h"
#include "platform/sdl/x11_errors.h"

namespace platform::sdl {

void takeOverXErrors() {}

void watchWindowLoss(SDL_Window*) {}

bool windowLost() {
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

}  // namespace platform::sdl
