#pragma once

#include "engine/game.h"

namespace engine {

// The step of Rix's current state: reads the controls and moves him. Ends
// with Continue, a Fall or Drop death, or Escape (Esc on foot).
TickResult heroStateStep(Game& g);

// The sliding step, which room 2's device also makes at once when it cannot
// tell a slide's direction.
void slidingStep(Game& g);

// The walking step of both control modes (heroDX not 0).
void walkingStep(Game& g);

// The steps of the single states, as heroStateStep dispatches them.
TickResult onFootKeyboardStep(Game& g);
TickResult onFootJoystickStep(Game& g);
TickResult fallingStep(Game& g);
TickResult jumpingStep(Game& g);
TickResult keyboardClimbStep(Game& g);
// The joystick climbing step, which the on-foot handler also makes at once
// in the tick in which a joystick climb begins (with its own sample, so
// `sample` is false then). A Drop death when the climb leaves the screen.
TickResult joystickClimbMove(Game& g, bool sample);
void ridingStep(Game& g);

}  // namespace engine
