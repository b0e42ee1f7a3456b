/*
 * Moves a jumping hero one tick along the arc that jumpTick counts.
 */
#pragma once

#include "engine/game.h"

namespace engine {

TickResult jumpingStep(Game& g);

}  // namespace engine
