#include "engine/hero_step.h"

namespace engine {

TickResult heroStateStep(Game& g) {
  const bool stick = g.s.joystickMode;
  switch (g.s.heroState) {
    case kFalling:
      return fallingStep(g);
    case kJumping:
      return jumpingStep(g);
    case kClimbing:
      return stick ? joystickClimbMove(g, true) : keyboardClimbStep(g);
    case kSliding:
      slidingStep(g);
      return TickResult::next();
    case kRiding:
      ridingStep(g);
      return TickResult::next();
    default:  // on foot, and the state numbers that are never given
      return stick ? onFootJoystickStep(g) : onFootKeyboardStep(g);
  }
}

}  // namespace engine
