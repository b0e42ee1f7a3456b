/*
 * Fills in and reports the shared GameState. The level's row is copied into the robot fields, so a
 * later change of level reaches them only when the settings are applied again. The mover starts
 * come from the same table that initialises the fields, and the trace dump reads the state without
 * changing it.
 */
#include "engine/game_state.h"

#include <ostream>

#include "content/level_table.h"
#include "platform/trace.h"

namespace engine {

void applyLevelSettings(GameState& s) {
  const content::LevelSettings& row = content::levelSettings(s.level);
  s.robotSpeed = row.robotSpeed;
  s.robotChase = row.robotChase;
  s.robotLaser = row.robotLaser;
  s.laserRange = row.laserRange;
}

// Only the numbers change, so a caller with bars on the screen must XOR them off before this call,
// while the old x values are still known.
void resetMovers(GameState& s) {
  s.mover1X = content::kMoverBars[0].startX;
  s.mover2X = content::kMoverBars[1].startX;
  s.mover3X = content::kMoverBars[2].startX;
}

void addStateFields(platform::TraceLine& line, const GameState& s) {
  line.add("room", s.room)
      .add("score", s.score)
      .add("lives", s.lives)
      .add("level", s.level)
      .add("robotSpeed", s.robotSpeed)
      .add("robotChase", s.robotChase)
      .add("robotLaser", s.robotLaser)
      .add("laserRange", s.laserRange)
      .add("soundOn", s.soundOn)
      .add("joystickMode", s.joystickMode)
      .add("typedCode", s.typedCode)
      .add("titleDone", s.titleDone)
      .add("oxygen", s.oxygen)
      .add("keysTaken", s.keysTaken)
      .add("heroX", s.heroX)
      .add("heroY", s.heroY)
      .add("heroState", static_cast<int>(s.heroState))
      .add("heroDX", s.heroDX)
      .add("heroDY", s.heroDY)
      .add("fallCount", s.fallCount)
      .add("jumpTick", s.jumpTick)
      .add("robotX", s.robotX.values)
      .add("robotY", s.robotY.values)
      .add("robotDir", s.robotDir.values)
      .add("robotTurn", s.robotTurn)
      .add("mover1X", s.mover1X)
      .add("mover2X", s.mover2X)
      .add("mover3X", s.mover3X)
      .add("secretJumps", s.secretJumps)
      .add("elevatorDY", s.elevatorDY)
      .add("elevatorX", s.elevatorX)
      .add("lastKey", s.lastKey)
      .add("stickX", s.stickX)
      .add("stickY", s.stickY)
      .add("layoutCursor", static_cast<long>(s.layoutCursor.item));
}

// Prints the number, so Riding comes out as 6 and a value that names no state still prints.
std::ostream& operator<<(std::ostream& out, HeroState state) {
  return out << static_cast<int>(state);
}

}  // namespace engine
