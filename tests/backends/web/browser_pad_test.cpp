/*
 * Checks that a browser gamepad ends up as the same stick reading the window's controller code
 * gives. Axes and buttons pass through padFromGamepad and then stickFromPad, and the tests look at
 * the resulting position and button.
 */
#include "backends/web/browser_pad.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace backends::web {
namespace {

// A standard-layout pad: axes 0, 1 the left stick, buttons 0 and 12..15.
struct Pad {
  // The empty braces set the axes to 0 and release the buttons, so a case changes just what it
  // names.
  std::array<double, 4> axes{};
  std::array<bool, 17> buttons{};
};

struct PadCase {
  const char* what;
  double x, y;
  int heldButton;  // -1: none
  int stickX, stickY;
  bool button1;
};

TEST(BrowserPad, ReadsAsTheWindowReadsAGameController) {
  // Rest is 70, not the middle of 0 to 255, so the two sides differ: full left is 70 below rest
  // and full right 185 above it. At 0.4 either way the reading moves by 50, to 20 or 120. Values
  // beyond full are held at the ends, and a NaN axis reads as rest. A D-pad direction overrides
  // the stick on its axis: left gives 0 even with the stick at 0.9.
  const PadCase cases[] = {
      {"at rest", 0.0, 0.0, -1, 70, 70, false},
      {"full left and up", -1.0, -1.0, -1, 0, 0, false},
      {"full right and down", 1.0, 1.0, -1, 255, 255, false},
      {"left threshold", -0.4, 0.0, -1, 20, 70, false},
      {"right threshold", 0.4, 0.0, -1, 120, 70, false},
      {"beyond full", 3.0, -3.0, -1, 255, 0, false},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.0, -1, 70, 70, false},
      {"south button", 0.0, 0.0, 0, 70, 70, true},
      {"D-pad up", 0.0, 0.0, 12, 70, 0, false},
      {"D-pad down", 0.0, 0.0, 13, 70, 255, false},
      {"D-pad left over the stick", 0.9, 0.0, 14, 0, 70, false},
      {"D-pad right", 0.0, 0.0, 15, 255, 70, false},
      {"east button is not button 1", 0.0, 0.0, 1, 70, 70, false},
  };
  for (const PadCase& c : cases) {
    Pad pad;
    pad.axes[0] = c.x;
    pad.axes[1] = c.y;
    // The check comes first because -1 turned into std::size_t would index far outside the array.
    if (c.heldButton >= 0) pad.buttons[static_cast<std::size_t>(c.heldButton)] = true;
    const platform::StickState s =
        backends::window::stickFromPad(padFromGamepad(pad.axes, pad.buttons));
    EXPECT_TRUE(s.present) << c.what;
    EXPECT_EQ(s.x, c.stickX) << c.what;
    EXPECT_EQ(s.y, c.stickY) << c.what;
    EXPECT_EQ(s.button1, c.button1) << c.what;
  }
}

TEST(BrowserPad, APadWithFewAxesAndButtonsRestsWithNothingHeld) {
  const platform::StickState s = backends::window::stickFromPad(padFromGamepad({}, {}));
  EXPECT_EQ(s.x, 70);
  EXPECT_EQ(s.y, 70);
  EXPECT_FALSE(s.button1);
}

}  // namespace
}  // namespace backends::web
