/*
 * Applies waiting control and sound settings to the game state.
 */
#include "engine/play_change.h"

namespace engine {

bool takePlayChange(platform::Platform& platform, GameState& s) {
  if (!platform.playChangeWaiting()) return false;
  const platform::PlaySettings change = platform.takePlayChange();
  // A setting absent from the change keeps its present value, so one can change without the other.
  const bool joystick = change.joystickControl.value_or(s.joystickMode);
  const bool sound = change.soundOn.value_or(s.soundOn);
  if (joystick == s.joystickMode && sound == s.soundOn) return false;
  if (!sound) platform.sound().stop();
  s.joystickMode = joystick;
  s.soundOn = sound;
  return true;
}

}  // namespace engine
