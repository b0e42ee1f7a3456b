#pragma once

#include "engine/game.h"

namespace engine {

// The sliding step, which room 2's device also makes at once when it cannot
// tell a slide's direction.
void slidingStep(Game& g);

}  // namespace engine
