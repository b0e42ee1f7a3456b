#include "backends/window/window_icon.h"

#include <vector>

namespace backends::window {

void setWindowIcon(SDL_Window* window, const app::IconImage& icon) {
  if (window == nullptr || icon.size <= 0) return;
  // SDL reads the pixels through the surface; they stay ours and unchanged.
  std::vector<std::uint32_t> pixels = icon.argb;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace backends::window
