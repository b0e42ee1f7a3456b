#include <gtest/gtest.h>

#include "backends/headless/script.h"
#include "backends/headless/scripted_backend.h"
#include "dummy_drivers.h"
#include "platform/platform.h"

namespace backends::window {
namespace {

// A script run on the real window with no pad plugged in: its stick and
// button stand for joystick A until the script moves them again.
TEST(ScriptedSdlWindow, TheScriptsStickAndButtonLastUntilItChangesThem) {
  auto window = testing::openDummy(1);
  ASSERT_NE(window, nullptr);
  backends::headless::ScriptedBackend backend(
      *window, backends::headless::parseScript("stick 200 10\nbutton 1\nticks 2\n"
                                               "stick 60 130\nbutton 0\nticks 2\nkey X\n"));
  platform::Platform platform(backend);
  platform.enableButtons();
  struct Expected {
    int x;
    int y;
    int button;
  };
  const Expected expected[] = {{200, 10, -1}, {200, 10, -1}, {60, 130, 0}, {60, 130, 0}};
  for (int tick = 0; tick < 4; ++tick) {
    for (int read = 1; read <= 3; ++read) {
      EXPECT_EQ(platform.readAxis(0), expected[tick].x) << "tick " << tick << " read " << read;
      EXPECT_EQ(platform.readAxis(1), expected[tick].y) << "tick " << tick << " read " << read;
      EXPECT_EQ(platform.buttonTest(), expected[tick].button)
          << "tick " << tick << " read " << read;
    }
    platform.endTick();
  }
  EXPECT_EQ(platform.pollKey(), "X");
}

}  // namespace
}  // namespace backends::window
