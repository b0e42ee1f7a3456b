/*
 * Moves a falling hero down one row per tick until he lands.
 */
#pragma once

#include "engine/game.h"

namespace engine {

TickResult fallingStep(Game& g);

}  // namespace engine
