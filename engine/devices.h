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

// The single devices, as roomStep dispatches them.
DeviceResult hiddenExitStep(Game& g);        // room 1
DeviceResult slidesStep(Game& g);            // room 2
DeviceResult elevatorsStep(Game& g);         // room 3
DeviceResult invisibleLaddersStep(Game& g);  // room 4
DeviceResult moversStep(Game& g);            // room 5

}  // namespace engine
