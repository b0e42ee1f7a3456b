#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/window/sdl_backend.h"

namespace backends::window {
namespace {

// Without a display SDL falls back to its off-screen driver; the game must
// say that it needs a desktop (and how to run scripted games without one)
// rather than run in a window no one sees. (A driver asked for by name is still used: every
// other test here runs on the dummy driver that way.)
TEST(NoDisplay, OpeningSaysSoAndNamesHeadless) {
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const std::string fallback = SDL_GetCurrentVideoDriver();
  SDL_Quit();
  if (fallback != "offscreen" && fallback != "dummy") {
    GTEST_SKIP() << "this machine shows windows without X or Wayland (" << fallback << ")";
  }

  std::string error;
  EXPECT_EQ(SdlBackend::open(WindowOptions{}, error), nullptr);
  for (const char* says : {"graphical desktop", "DISPLAY or WAYLAND_DISPLAY",
                           "--headless with --script", "docs/headless.md"}) {
    EXPECT_NE(error.find(says), std::string::npos) << says << " in: " << error;
  }
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
}

}  // namespace
}  // namespace backends::window
