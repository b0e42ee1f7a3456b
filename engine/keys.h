#pragma once

#include "engine/game.h"

namespace engine {

// Takes the key under Rix. Returns true when it was the room's last key, in
// which case the room clear (bonus box and count) has run as well.
bool keyPickup(Game& g);

// The bonus box: counts the oxygen left up into the score, then hands over
// to the next-room step (the special room's clear leads on to room 2).
void roomClear(Game& g);

}  // namespace engine
