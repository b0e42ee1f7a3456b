#include "backends/window/gpu_check.h"

#include <SDL.h>

#include <initializer_list>

namespace backends::window {

namespace {

// Asks the X server named by DISPLAY through SDL's own X library, loaded at
// run time as SDL loads it, so the game needs no X headers or link.
bool xServerHasDirectRendering() {
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (x11 == nullptr) return true;
  using Open = void* (*)(const char*);
  using Query = int (*)(void*, const char*, int*, int*, int*);
  using Close = int (*)(void*);
  auto open = reinterpret_cast<Open>(SDL_LoadFunction(x11, "XOpenDisplay"));
  auto query = reinterpret_cast<Query>(SDL_LoadFunction(x11, "XQueryExtension"));
  auto close = reinterpret_cast<Close>(SDL_LoadFunction(x11, "XCloseDisplay"));
  bool direct = true;
  if (open && query && close) {
    if (void* display = open(nullptr)) {
      direct = false;
      for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        direct = direct || query(display, extension, &opcode, &event, &error) != 0;
      }
      close(display);
    }
  }
  SDL_UnloadObject(x11);
  return direct;
}

}  // namespace

bool displayMayHaveGpu() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0) return false;
  if (SDL_strcmp(driver, "x11") == 0) return xServerHasDirectRendering();
  return true;
}

}  // namespace backends::window
