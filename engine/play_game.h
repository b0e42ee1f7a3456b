#pragma once

#include "engine/game.h"

namespace engine {

enum class GameEnd {
  GameOver,  // the last man is lost; the game-over box is on the screen
  Escape,    // Esc on foot: straight to the menu
  ShowDue,   // the escape screen and halftime show come next
};

// Plays from the next-room step until the game ends or a show is due. Rooms
// and deaths follow each other in a loop, never by recursion.
GameEnd playGame(Game& g);

}  // namespace engine
