#pragma once

#include "engine/game.h"

namespace engine {

TickResult keyboardClimbStep(Game& g);
// The joystick climbing step, which the on-foot handler also makes at once
// in the tick in which a joystick climb begins (with its own sample, so
// `sample` is false then). A Drop death when the climb leaves the screen.
TickResult joystickClimbMove(Game& g, bool sample);

}  // namespace engine
