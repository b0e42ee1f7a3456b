/*
 * Runs the current room's device once per call and returns its DeviceResult unchanged, so the
 * caller knows how the tick continues; a room number outside 1 to 5 goes on to the robots.
 */
#include "engine/devices.h"

#include "engine/room1_hidden_exit.h"
#include "engine/room2_slides.h"
#include "engine/room3_elevators.h"
#include "engine/room4_invisible_ladders.h"
#include "engine/room5_movers.h"

namespace engine {

DeviceResult roomStep(Game& g) {
  switch (g.s.room) {
    case 1:
      return hiddenExitStep(g);
    case 2:
      return slidesStep(g);
    case 3:
      return elevatorsStep(g);
    case 4:
      return invisibleLaddersStep(g);
    case 5:
      return moversStep(g);
    default:  // the special room has no device
      return DeviceResult::ToRobots;
  }
}

}  // namespace engine
