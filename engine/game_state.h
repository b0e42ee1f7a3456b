#pragma once

#include <array>
#include <iosfwd>
#include <string>

#include "content/layout_cursor.h"
#include "content/movers.h"

namespace platform {
class TraceLine;
}

namespace engine {

// Three of something, numbered 1 to 3 like the robots themselves.
template <class T>
struct PerRobot {
  std::array<T, 3> values{};
  T& operator[](int robot) { return values[static_cast<std::size_t>(robot - 1)]; }
  const T& operator[](int robot) const { return values[static_cast<std::size_t>(robot - 1)]; }
};

// What Rix is doing; the trace shows the number. A value that names no
// state plays as on foot.
enum class HeroState : int {
  OnFoot = 0,
  Falling = 1,
  Jumping = 2,
  Climbing = 3,
  Sliding = 4,
  Riding = 6,
};
std::ostream& operator<<(std::ostream& out, HeroState state);

// The one record of game-wide state. Start values are those after start-up.
struct GameState {
  int room = 0;  // 1..5, 6 the special room, 0 before the first room
  long score = 0;
  int lives = 0;
  int level = 0;
  int robotSpeed = 0;
  bool robotChase = false;
  bool robotLaser = false;
  int laserRange = 0;
  bool soundOn = true;
  bool joystickMode = true;
  std::string typedCode;
  bool titleDone = false;
  int oxygen = 0;
  int keysTaken = 0;
  int heroX = 0;
  int heroY = 0;
  HeroState heroState = HeroState::OnFoot;
  int heroDX = 0;
  int heroDY = 0;
  int fallCount = 0;
  int jumpTick = 0;
  PerRobot<int> robotX;
  PerRobot<int> robotY;
  PerRobot<int> robotDir;  // -1 or +1 walking; 2..8 counting down to a beam
  int robotTurn = 0;
  int mover1X = content::kMoverBars[0].startX;
  int mover2X = content::kMoverBars[1].startX;
  int mover3X = content::kMoverBars[2].startX;
  int secretJumps = 0;
  int elevatorDY = 0;
  int elevatorX = 0;
  std::string lastKey;
  int stickX = 0;
  int stickY = 0;
  content::LayoutCursor layoutCursor;
};

// Sets the robots' speed, chase, beam and range from the level table for
// `level` (levels above 5 play as 5).
void applyLevelSettings(GameState& s);

// Room 5's bars back at their starts (the picture is the caller's).
void resetMovers(GameState& s);

// Every field under its own name, for the play trace.
void addStateFields(platform::TraceLine& line, const GameState& s);

}  // namespace engine
