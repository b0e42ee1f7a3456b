#pragma once

#include "engine/game.h"

namespace engine {

// Where the tick goes on after the room's device has run.
enum class DeviceResult {
  ToRobots,     // the usual way: the robot step, then the state step
  ToStateStep,  // room 4's credit surprise: no robot moves in this tick
  TickOver,     // room 2 made the first sliding step at once
  HiddenExit,   // room 1's ledge reached: room and lives set for the special room
};

// The device of rooms 1 to 5; the special room has none.
DeviceResult roomStep(Game& g);

}  // namespace engine
