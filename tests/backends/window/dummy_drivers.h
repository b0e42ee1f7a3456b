#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backends/window/sdl_backend.h"

// The real backend on SDL's display-less drivers: the dummy video driver
// with its software renderer, and a silent audio device.
namespace backends::window::testing {

inline void useDummyDrivers(const char* audio = "dummy") {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", audio, 1);
}

inline std::unique_ptr<SdlBackend> openDummy(int scale = 3) {
  useDummyDrivers();
  std::string error;
  WindowOptions options;
  options.scale = scale;
  auto backend = SdlBackend::open(options, error);
  EXPECT_NE(backend, nullptr) << error;
  return backend;
}

}  // namespace backends::window::testing
