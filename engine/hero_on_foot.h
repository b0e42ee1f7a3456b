#pragma once

#include "engine/game.h"

namespace engine {

// Standing or walking, under keyboard and under joystick control.
TickResult onFootKeyboardStep(Game& g);
TickResult onFootJoystickStep(Game& g);

}  // namespace engine
