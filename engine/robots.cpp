#include "engine/robots.h"

#include "content/screen_rules.h"

namespace engine {

namespace {

constexpr int kFire = 8;  // a counting robot fires when its count reaches this
constexpr int kCountStart = 2;
constexpr int kBeamFlashes = 5;
// The tick itself has no wait, so each colour of a flash is held for a few
// counts: long enough to be seen, short enough that play hardly stalls.
constexpr int kFlashHoldCounts = 6;

void xorRobot(Game& g, int k) {
  g.screen().place(g.s.robotX[k], g.s.robotY[k], g.sprites.robotBlock, platform::PlaceMode::Xor);
}

int sideOfHero(const GameState& s, int k) {
  return s.robotX[k] > s.heroX ? -1 : 1;
}

void walk(Game& g, int k) {
  GameState& s = g.s;
  if (s.robotChase && s.robotY[k] == s.heroY) s.robotDir[k] = sideOfHero(s, k);
  // The robot looks one pixel ahead only, so at speed 2 its centre column
  // can hang one pixel past the platform's end for one move.
  if (!content::carriesRobot(
          content::meaningAt(g.screen(), s.robotX[k] + s.robotDir[k] + content::kCentreColumn,
                             s.robotY[k] + content::kSupportRow))) {
    s.robotDir[k] = -s.robotDir[k];
  }
  xorRobot(g, k);
  s.robotX[k] += s.robotDir[k] * s.robotSpeed;
  xorRobot(g, k);
}

// Returns true when the beam got Rix.
bool fire(Game& g, int k) {
  GameState& s = g.s;
  platform::Screen& screen = g.screen();
  const int side = sideOfHero(s, k);
  // Measured from the robot's left column to the column just right of Rix,
  // or, when the robot is on his left, between the two left columns.
  int length = (s.robotX[k] - s.heroX) - 7;
  if (length < 0) length = s.heroX - s.robotX[k];
  bool cutShort = false;
  if (length > s.laserRange) {
    length = s.laserRange;
    cutShort = true;
  }
  const int startX = s.robotX[k] + (side == 1 ? 7 : 0);
  const int endX = s.robotX[k] + length * side;
  const int y = s.robotY[k] + 4;
  for (int flash = 0; flash < kBeamFlashes; ++flash) {
    for (int colour = 1; colour <= 3; ++colour) {
      screen.line(startX, y, endX, y, colour);
      g.platform.waitCounts(kFlashHoldCounts);
    }
  }
  // The last line in black also wipes whatever the beam crossed.
  screen.line(startX, y, endX, y, 0);
  if (!cutShort && s.robotY[k] - 4 < s.heroY && s.heroY < s.robotY[k] + 6) return true;
  s.robotDir[k] = sideOfHero(s, k);
  return false;
}

}  // namespace

bool robotStep(Game& g) {
  GameState& s = g.s;
  s.robotTurn += 1;
  if (s.robotTurn > 3 || s.robotTurn < 1) s.robotTurn = 1;
  const int k = s.robotTurn;
  // While Rix stays on its row the count starts again on every turn, so the
  // beam comes only after he has left the row.
  if (s.robotLaser && s.robotY[k] == s.heroY) s.robotDir[k] = kCountStart;
  if (s.robotDir[k] <= 1) {
    walk(g, k);
    return false;
  }
  s.robotDir[k] += 1;
  if (s.robotDir[k] < kFire) return false;
  return fire(g, k);
}

}  // namespace engine
