#include <dlfcn.h>

#include <cstdarg>

#include "backends/window/quiet_libraries.h"

namespace backends::window {

namespace {

// libasound's error handler and the Wayland client's log handler, as their
// headers declare them; the libraries are looked up at run time, since SDL
// itself loads them only when it tries them.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
using WaylandLogHandler = void (*)(const char* fmt, va_list args);
using SetWaylandLogHandler = void (*)(WaylandLogHandler);

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
void quietWayland(const char*, va_list) {}

// The library as SDL will find it: loaded once, and kept loaded with its
// handler set (a library SDL opens later is this same one).
void* keptLibrary(const char* name) {
  return dlopen(name, RTLD_LAZY | RTLD_LOCAL);
}

}  // namespace

void quietSystemLibraries() {
  if (void* alsa = keptLibrary("libasound.so.2")) {
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
      set(&quietAlsa);
  }
  if (void* wayland = keptLibrary("libwayland-client.so.0")) {
    if (auto set =
            reinterpret_cast<SetWaylandLogHandler>(dlsym(wayland, "wl_log_set_handler_client")))
      set(&quietWayland);
  }
}

}  // namespace backends::window
