/*
 * Judges SDL's video driver and the environment, words the errors, and picks the opening size. The
 * size is worked out from the first display's usable area, so SDL's video must be running for that
 * area to be known; without it, a scale or a kept size is taken unchecked.
 */
#include "backends/window/window_opening.h"

#include <SDL.h>

#include <algorithm>

namespace backends::window {

namespace {

constexpr const char* kWithoutAWindow =
    "--headless with --script runs scripted games without one (see docs/headless.md)";

// The largest --scale whose window fits whole on the display.
int largestFittingScale(const SDL_Rect& usable) {
  // The smaller whole ratio wins: 1920x1040 gives min(6, 4) = 4. A display under 320x240 still
  // gets 1.
  return std::max(1, std::min(usable.w / 320, usable.h / 240));
}

}  // namespace

bool showsOnADisplay(const char* driver) {
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // The whole variable must match, in any letter case; a list such as "x11,dummy" does not.
  return asked != nullptr && SDL_strcasecmp(asked, driver) == 0;
}

bool noDisplayNamed() {
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset.
  return (x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0');
}

std::string windowError(const std::string& why) {
  return "mopster: cannot open a window (" + why + "); " + kWithoutAWindow;
}

std::string noDisplayError() {
  return std::string(
             "mopster: the game needs a graphical desktop (DISPLAY or WAYLAND_DISPLAY not "
             "set or not reachable); ") +
         kWithoutAWindow;
}

Size chooseWindowSize(const WindowOptions& options) {
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  if (options.scale > 0) {
    if (known && options.scale > largestFittingScale(usable)) {
      const int fits = largestFittingScale(usable);
      options.say("--scale " + std::to_string(options.scale) + " does not fit the " +
                  std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                  " screen; using --scale " + std::to_string(fits));
      return windowSizeForScale(fits);
    }
    return windowSizeForScale(options.scale);
  }
  if (const auto& kept = options.settings.windowSize) {
    Size s{kept->width, kept->height};
    // Each side is cut on its own: 1600x1200 on a usable 1920x1040 becomes 1600x1040.
    if (known) s = {std::min(s.w, usable.w), std::min(s.h, usable.h)};
    return s;
  }
  if (!known) return windowSizeForScale(3);
  return windowSizeForScale(scaleForDisplay(usable.w, usable.h));
}

}  // namespace backends::window
