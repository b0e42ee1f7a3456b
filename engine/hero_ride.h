#pragma once

#include "engine/game.h"

namespace engine {

// Riding an elevator in room 3.
void ridingStep(Game& g);

}  // namespace engine
