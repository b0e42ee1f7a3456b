/*
 * Replaces SDL's log output with a function that drops each line, then quiets the system's
 * libraries, unless MOPSTER_DEBUG is set to something not starting with 0.
 */
#include "backends/window/quiet_libraries.h"

#include <SDL.h>

#include <cstdlib>

namespace backends::window {

namespace {

void dropLogLine(void*, int, SDL_LogPriority, const char*) {}

bool debugAsked() {
  const char* debug = std::getenv("MOPSTER_DEBUG");
  return debug != nullptr && *debug != '\0' && *debug != '0';
}

}  // namespace

void quietLibraries() {
  if (debugAsked()) return;
  SDL_LogSetOutputFunction(&dropLogLine, nullptr);
  quietSystemLibraries();
}

}  // namespace backends::window
