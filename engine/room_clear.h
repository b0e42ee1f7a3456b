#pragma once

#include "engine/game.h"

namespace engine {

// The bonus box: counts the oxygen left up into the score, then hands over
// to the next-room step (the special room's clear leads on to room 2).
void roomClear(Game& g);

}  // namespace engine
