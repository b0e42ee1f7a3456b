/*
 * Plugs virtual pads in and out while the backend runs and checks what the game's joystick
 * readings become. Most checks go through `pump`, which must be called after a change to the pad
 * before `input.stick` shows it; one test reads through the platform layer instead. Readings are
 * compared as directions, so the exact scale between the ends is left open.
 */
#include "backends/window/sdl_gamepad.h"

#include <gtest/gtest.h>

#include <vector>

#include "dummy_drivers.h"
#include "platform/platform.h"
#include "virtual_pad.h"

namespace backends::window {
namespace {

using testing::VirtualPad;

// Sorts a reading into -1 (left or up), 0 (centre) or 1 (right or down). Both limits count as
// centre: 20 and 120 give 0, while 19 gives -1 and 121 gives 1.
int direction(int reading) {
  return reading < 20 ? -1 : (reading > 120 ? 1 : 0);
}

TEST(SdlGamepad, APadStandsInForJoystickA) {
  auto backend = testing::openDummy();
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  platform::GameClock clock;
  backend->pump(input, clock);
  EXPECT_FALSE(input.stick.present) << "no pad plugged in";

  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  // This single call must both notice the new pad and read its position.
  backend->pump(input, clock);
  ASSERT_TRUE(input.stick.present) << "the pad plugged in while the game runs";
  EXPECT_GE(input.stick.x, 20);
  EXPECT_LE(input.stick.x, 120);
  EXPECT_GE(input.stick.y, 20);
  EXPECT_LE(input.stick.y, 120);

  struct Case {
    const char* what;
    Sint16 x;
    Sint16 y;
    SDL_GameControllerButton held;  // SDL_CONTROLLER_BUTTON_INVALID: none
    int dx;
    int dy;
    bool button1;
  };
  // On SDL's vertical axis negative means up. A push of -6000 is about 18 % of the full range and
  // must still read as centre, while -20000, about 61 %, must read as up. The d-pad rows leave the
  // stick at 0, so the direction can come from the d-pad alone.
  const std::vector<Case> cases{
      {"stick full left", -32768, 0, SDL_CONTROLLER_BUTTON_INVALID, -1, 0, false},
      {"stick full right and down", 32767, 32767, SDL_CONTROLLER_BUTTON_INVALID, 1, 1, false},
      {"stick a little up", 0, -6000, SDL_CONTROLLER_BUTTON_INVALID, 0, 0, false},
      {"stick well up", 0, -20000, SDL_CONTROLLER_BUTTON_INVALID, 0, -1, false},
      {"d-pad up", 0, 0, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, -1, false},
      {"d-pad right", 0, 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, 0, false},
      {"south button", 0, 0, SDL_CONTROLLER_BUTTON_A, 0, 0, true},
      {"east button is not button 1", 0, 0, SDL_CONTROLLER_BUTTON_B, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Both axes are written for each case and a held button is let go at the end, so no case
    // inherits the pad's state from the one before.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    if (c.held != SDL_CONTROLLER_BUTTON_INVALID) pad.button(c.held, true);
    backend->pump(input, clock);
    EXPECT_TRUE(input.stick.present) << c.what;
    EXPECT_EQ(direction(input.stick.x), c.dx) << c.what << ": x reads " << input.stick.x;
    EXPECT_EQ(direction(input.stick.y), c.dy) << c.what << ": y reads " << input.stick.y;
    EXPECT_EQ(input.stick.button1, c.button1) << c.what;
    if (c.held != SDL_CONTROLLER_BUTTON_INVALID) pad.button(c.held, false);
  }

  pad.unplug();
  backend->pump(input, clock);
  EXPECT_FALSE(input.stick.present) << "the pad was unplugged";
}

TEST(SdlGamepad, WithoutAPadEveryReadingIsZero) {
  // The game reads this as the stick held left and up.
  auto backend = testing::openDummy();
  ASSERT_NE(backend, nullptr);
  platform::Platform platform(*backend);
  platform.enableButtons();
  // The readings are repeated so that a value that changes after the first read would show. Zero
  // lies below 20, which is why it counts as left and up and not as centre.
  for (int round = 1; round <= 3; ++round) {
    for (int axis : {0, 1, 2, 3}) {
      EXPECT_EQ(platform.readAxis(axis), 0) << "axis " << axis << " round " << round;
    }
    EXPECT_EQ(platform.buttonTest(), 0) << "round " << round;
  }
}

TEST(SdlGamepad, TheFirstPadPluggedInIsJoystickAUntilItLeaves) {
  auto backend = testing::openDummy();
  ASSERT_NE(backend, nullptr);
  platform::Input input;
  platform::GameClock clock;
  VirtualPad first;
  ASSERT_TRUE(first.ok()) << SDL_GetError();
  // Pumping between the two arrivals lets the backend take the first pad before the second exists,
  // so which pad came first is not in doubt.
  backend->pump(input, clock);
  VirtualPad second;
  ASSERT_TRUE(second.ok()) << SDL_GetError();
  // The pads are pushed opposite ways, so the sign of the reading tells which one is in use.
  first.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  second.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  backend->pump(input, clock);
  EXPECT_EQ(direction(input.stick.x), -1) << "the second pad took over: x reads " << input.stick.x;

  first.unplug();
  // One call must drop the lost pad and take up the other. The second stick was pushed before the
  // change and has not moved since, so its present position has to count, not only new movements.
  backend->pump(input, clock);
  ASSERT_TRUE(input.stick.present) << "the second pad is still there";
  EXPECT_EQ(direction(input.stick.x), 1) << "x reads " << input.stick.x;
}

}  // namespace
}  // namespace backends::window
