/*
 * Picks the one movement step that fits the hero's state, so a state set earlier in the same tick
 * already decides how he moves here.
 */
#include "engine/hero_step.h"

#include "engine/hero_climb.h"
#include "engine/hero_fall.h"
#include "engine/hero_jump.h"
#include "engine/hero_on_foot.h"
#include "engine/hero_ride.h"
#include "engine/hero_slide.h"

namespace engine {

TickResult heroStateStep(Game& g) {
  const bool stick = g.s.joystickMode;
  switch (g.s.heroState) {
    case HeroState::Falling:
      return fallingStep(g);
    case HeroState::Jumping:
      return jumpingStep(g);
    case HeroState::Climbing:
      // Passing true makes the climb read the stick itself, since the on-foot handler has taken no
      // sample.
      return stick ? joystickClimbMove(g, true) : keyboardClimbStep(g);
    case HeroState::Sliding:
      slidingStep(g);
      return TickResult::next();
    case HeroState::Riding:
      ridingStep(g);
      return TickResult::next();
    default:  // on foot, and the state numbers that are never given
      return stick ? onFootJoystickStep(g) : onFootKeyboardStep(g);
  }
}

}  // namespace engine
