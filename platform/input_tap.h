#pragma once

#include <string>

#include "platform/backend.h"

namespace platform {

// Sees what the game takes from its input and at which moment: every look
// the platform gives its backend (a read of the keyboard or joystick, or
// time passing) and what each read gave the game. A recording is made from
// these alone, so it holds exactly what the game acted on.
class InputTap {
 public:
  virtual ~InputTap() = default;
  // Comes before the backend is asked, with the clock it is asked with.
  virtual void look(const GameClock& clock, bool read) = 0;
  // The game polled this key (never "").
  virtual void keyTaken(const std::string& key) = 0;
  // The game samples the stick: what the backend reports, and the readings
  // the previous sample left (which a missing stick keeps).
  virtual void stickSampled(const StickState& stick, int keptX, int keptY) = 0;
  // The game tests button 1: whether it finds it held, and the latest readings.
  virtual void buttonTested(bool held, int sampledX, int sampledY) = 0;
};

}  // namespace platform
