#pragma once

#include "platform/input.h"

// How a modern game pad stands in for the PC's analogue joystick.
namespace backends::window {

// A pad as SDL reports it: stick axes -32768..32767 (y grows downward).
struct PadReading {
  int leftX = 0;
  int leftY = 0;
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool south = false;  // the bottom face button (A on an Xbox pad)
};

// One stick axis as a joystick count 0..255: full left or up 0, the centre
// at the rest count 70, full right or down 255. The game's thresholds 20 and
// 120 sit at 40% of the way out on either side.
int axisReading(int raw);

// Joystick A: the left stick, or the D-pad at full deflection, and button 1.
platform::StickState stickFromPad(const PadReading& pad);

}  // namespace backends::window
