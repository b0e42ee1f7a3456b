#include "engine/devices.h"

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
