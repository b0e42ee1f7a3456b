/*
 * Pushes a key press, its repeats and its release into SDL's queue and lets a backend on the dummy
 * drivers pump them. Each test then looks for the trace of a single action, the window's state or
 * a file on disk, and for an empty key buffer, as the game must not see these keys.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "backends/window/sdl_backend.h"
#include "backends/window/sdl_window.h"
#include "dummy_drivers.h"
#include "platform/screen.h"

// A window key held down acts once: the key's repeats are dropped.
namespace backends::window {
namespace {

namespace fs = std::filesystem;

void pushHeld(SDL_Scancode code, Uint16 mod, int repeats) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  e.key.keysym.mod = mod;
  // The bound is inclusive: 3 repeats push four key-downs, the first with repeat 0 and three with
  // repeat 1.
  for (int i = 0; i <= repeats; ++i) {
    e.key.repeat = i == 0 ? 0 : 1;
    SDL_PushEvent(&e);
  }
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  e.key.repeat = 0;
  SDL_PushEvent(&e);
}

TEST(KeyRepeat, HoldingAltEnterSwitchesOnce) {
  auto backend = testing::openDummy(1);
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  // Four key-downs are an even number, so a switch on each one would end back in the window and
  // fail the check.
  pushHeld(SDL_SCANCODE_RETURN, KMOD_LALT, 3);
  backend->pump(input, platform::GameClock{});
  EXPECT_TRUE(backend->gameWindow().isFullscreen()) << "switched more than once";
  EXPECT_EQ(input.keys.size(), 0u);
}

TEST(KeyRepeat, HoldingF12WritesOneScreenshot) {
  // A writable array, since mkdtemp replaces the X's in place.
  char dir[] = "/tmp/mopster_repeat_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  setenv("XDG_PICTURES_DIR", dir, 1);
  {
    // The inner scope destroys the backend before the variable is cleared and the files are
    // counted.
    auto backend = testing::openDummy(1);
    ASSERT_NE(backend, nullptr);
    platform::Screen screen;
    screen.enterGraphics();
    backend->present(screen);
    platform::Input input;
    pushHeld(SDL_SCANCODE_F12, KMOD_NONE, 3);
    backend->pump(input, platform::GameClock{});
    EXPECT_EQ(input.keys.size(), 0u);
  }
  unsetenv("XDG_PICTURES_DIR");
  const fs::path shots = fs::path(dir) / "mopster";
  ASSERT_TRUE(fs::is_directory(shots)) << "no screenshot at all";
  EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace backends::window
