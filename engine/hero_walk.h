#pragma once

#include "engine/game.h"

namespace engine {

// The walking step of both control modes (heroDX not 0).
void walkingStep(Game& g);

}  // namespace engine
