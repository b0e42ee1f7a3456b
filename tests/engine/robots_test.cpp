#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/robots.h"
#include "room_fixture.h"

namespace engine_test {

using namespace engine;
namespace {

// Robots alone, with Rix kept off every robot's row unless a test puts him there.
struct RobotRoom : RoomFixture {
  RobotRoom(int room, int level) {
    useLevel(level);
    enter(room);
    s.heroX = 0;
    s.heroY = -100;
  }
  // Steps until robot k has had `turns` more turns; returns the step result
  // of its last one.
  bool turnsOf(int k, int turns) {
    bool hit = false;
    while (turns > 0) {
      hit = robotStep(g);
      if (s.robotTurn == k) --turns;
    }
    return hit;
  }
};

struct PatrolCase {
  int room;
  int level;
  int robot;
  int minX;
  int maxX;
};

// Short names for the cases in test listings.
void PrintTo(const PatrolCase& c, std::ostream* out) {
  *out << "room=" << c.room << " level=" << c.level << " robot=" << c.robot << " minX=" << c.minX
       << " maxX=" << c.maxX;
}

class Patrol : public ::testing::TestWithParam<PatrolCase> {};

// Ranges worked out from the platform under each robot: at speed 1 the centre
// column x + 3 stays on the platform; at speed 2 it may stand one pixel past
// either end for one move.
TEST_P(Patrol, RobotsTurnAtTheEndsOfTheirPlatforms) {
  const PatrolCase& c = GetParam();
  RobotRoom f(c.room, c.level);
  const int k = c.robot;
  const int y = f.s.robotY[k];
  int lo = f.s.robotX[k];
  int hi = lo;
  bool overhangBefore = false;
  for (int step = 1; step <= 3 * 400; ++step) {
    ASSERT_FALSE(robotStep(f.g));
    if (f.s.robotTurn != k) continue;
    const int x = f.s.robotX[k];
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    ASSERT_EQ(f.s.robotY[k], y) << "step " << step;
    const bool overhang = f.pixel(x + 3, y + 12) < 2;
    ASSERT_FALSE(overhang && overhangBefore) << "step " << step << " x " << x;
    overhangBefore = overhang;
  }
  EXPECT_EQ(lo, c.minX) << "room " << c.room << " level " << c.level << " robot " << k;
  EXPECT_EQ(hi, c.maxX) << "room " << c.room << " level " << c.level << " robot " << k;
}

INSTANTIATE_TEST_SUITE_P(Rooms, Patrol,
                         ::testing::Values(
                             // room 1: platforms (114,130,203), (210,85,280), (30,40,108)
                             PatrolCase{1, 1, 1, 111, 200}, PatrolCase{1, 1, 2, 207, 277},
                             PatrolCase{1, 1, 3, 27, 105}, PatrolCase{1, 4, 1, 110, 200},
                             PatrolCase{1, 4, 2, 206, 278}, PatrolCase{1, 4, 3, 26, 106},
                             // the special room: all three share the floor from 60 to 260 and pass
                             // through each other
                             PatrolCase{6, 1, 1, 57, 257}, PatrolCase{6, 1, 2, 57, 257},
                             PatrolCase{6, 1, 3, 57, 257}, PatrolCase{6, 4, 1, 56, 258}));

struct EdgeCase {
  int colour;  // under the column robot 1's centre moves to; -1 below the screen
  int dir;     // its direction after the move
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
  *out << "colour=" << c.colour << " dir=" << c.dir;
}

class Edge : public ::testing::TestWithParam<EdgeCase> {};

// Robot 1 alone on a black screen, walking right, with one pixel ahead of it.
TEST_P(Edge, SlidesAndPlatformsCarryARobotAndAnythingElseTurnsIt) {
  const EdgeCase& c = GetParam();
  RobotRoom f(1, 1);
  auto& screen = f.platform.screen();
  screen.clear();
  const int y = c.colour < 0 ? 188 : 100;  // at 188 the row it stands on is off the screen
  f.s.robotX[1] = 150;
  f.s.robotY[1] = y;
  f.s.robotDir[1] = 1;
  screen.place(150, y, f.sprites.robotBlock, platform::PlaceMode::Xor);
  if (c.colour >= 0) screen.setPixel(154, y + 12, c.colour);
  ASSERT_EQ(f.pixel(154, y + 12), c.colour);

  robotStep(f.g);
  EXPECT_EQ(f.s.robotDir[1], c.dir) << "colour " << c.colour;
  EXPECT_EQ(f.s.robotX[1], 150 + c.dir) << "colour " << c.colour;
  EXPECT_TRUE(f.shows(150 + c.dir, y, f.sprites.robotBlock)) << "colour " << c.colour;
}

INSTANTIATE_TEST_SUITE_P(Colours, Edge,
                         ::testing::Values(EdgeCase{3, 1}, EdgeCase{2, 1}, EdgeCase{1, -1},
                                           EdgeCase{0, -1}, EdgeCase{-1, -1}));

struct ChaseCase {
  int level;
  int heroX;
  int heroY;
  int startDir;
  int dir;  // robot 1's direction after its move
};

void PrintTo(const ChaseCase& c, std::ostream* out) {
  *out << "level=" << c.level << " heroX=" << c.heroX << " heroY=" << c.heroY
       << " startDir=" << c.startDir << " dir=" << c.dir;
}

class Chase : public ::testing::TestWithParam<ChaseCase> {};

TEST_P(Chase, ARobotOnRixsRowTurnsTowardHim) {
  const ChaseCase& c = GetParam();
  RobotRoom f(1, c.level);  // robot 1 stands at (150,118)
  f.s.heroX = c.heroX;
  f.s.heroY = c.heroY;
  f.s.robotDir[1] = c.startDir;
  robotStep(f.g);
  EXPECT_EQ(f.s.robotDir[1], c.dir) << "level " << c.level << " hero " << c.heroX << "," << c.heroY;
  EXPECT_EQ(f.s.robotX[1], 150 + c.dir) << "level " << c.level << " hero " << c.heroX;
  EXPECT_TRUE(f.shows(150 + c.dir, 118, f.sprites.robotBlock));
  const int leftBehind = c.dir > 0 ? 150 : 156;
  EXPECT_TRUE(f.blank(leftBehind, 118, 1, 12)) << "the old picture is erased";
}

INSTANTIATE_TEST_SUITE_P(
    Directions, Chase,
    ::testing::Values(ChaseCase{2, 100, 118, 1, -1}, ChaseCase{2, 149, 118, 1, -1},
                      ChaseCase{2, 150, 118, -1, 1}, ChaseCase{2, 151, 118, -1, 1},
                      ChaseCase{2, 200, 118, -1, 1}, ChaseCase{2, 100, 117, 1, 1},  // not his row
                      ChaseCase{1, 100, 118, 1, 1}));                               // level 1

TEST(Robots, AtLevelFiveARobotOnRixsRowStandsStill) {
  RobotRoom f(1, 5);
  f.s.heroX = 100;
  f.s.heroY = 118;
  for (int step = 1; step <= 60; ++step) {
    ASSERT_FALSE(robotStep(f.g)) << "step " << step;
    ASSERT_EQ(f.s.robotX[1], 150) << "step " << step;
  }
  EXPECT_TRUE(f.shows(150, 118, f.sprites.robotBlock));
  EXPECT_NE(f.s.robotX[2], 230) << "robots off his row walk on";
}

struct CountCase {
  const char* rows;  // robot 1's turns: '+' Rix on its row, '-' off it
  int fireTurn;      // the turn (from 1) on which it fires; 0 never
};

void PrintTo(const CountCase& c, std::ostream* out) {
  *out << "rows=" << c.rows << " fireTurn=" << c.fireTurn;
}

class BeamCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(BeamCount, FiresOnTheFifthTurnAfterRixLeftTheRow) {
  const CountCase& c = GetParam();
  RobotRoom f(1, 3);
  f.s.heroX = 130;
  const std::string rows = c.rows;
  for (std::size_t turn = 1; turn <= rows.size(); ++turn) {
    f.s.heroY = rows[turn - 1] == '+' ? 118 : 117;
    const bool hit = f.turnsOf(1, 1);
    EXPECT_EQ(hit, static_cast<int>(turn) == c.fireTurn) << c.rows << " turn " << turn;
    if (hit) return;
    EXPECT_EQ(f.s.robotX[1], 150) << c.rows << " turn " << turn << ": a counting robot stands";
  }
  EXPECT_EQ(c.fireTurn, 0) << c.rows;
}

INSTANTIATE_TEST_SUITE_P(Turns, BeamCount,
                         ::testing::Values(CountCase{"+-----", 6}, CountCase{"+----+-----", 11},
                                           CountCase{"++++++++++++++++++++", 0},
                                           CountCase{"+----+", 0}));

// Rix stands on robot 1's row in room 1 at level 3, then jumps. The robot
// stands counting while he is there and fires on its fifth turn after he
// left; by then he is high in his jump and the beam passes under him.
TEST(Robots, AtLevelThreeTheBeamComesOnTheFifthTurnAfterRixLeavesTheRow) {
  RoomFixture f;
  f.useLevel(3);
  f.s.joystickMode = false;
  f.s.soundOn = false;
  f.enter(1);  // robot 1 at (150,118) on the platform (114,130,203)
  f.putHero(190, 118);
  // The beam's row between the robot and Rix, painted so that the beam shows.
  auto& screen = f.platform.screen();
  for (int x = 157; x < 190; ++x) {
    if (f.pixel(x, 122) == 0) screen.setPixel(x, 122, 2);
  }

  for (int n = 1; n <= 9; ++n) {
    ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "tick " << n;
    ASSERT_EQ(f.s.robotX[1], 150) << "tick " << n << ": a counting robot stands";
  }
  f.key(" ");
  int left = 0;       // the tick whose step took him off the row
  int firstTurn = 0;  // robot 1's first turn after that
  int fired = 0;
  for (int n = 10; n <= 40 && fired == 0; ++n) {
    ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "tick " << n << " heroY " << f.s.heroY;
    if (left != 0 && firstTurn == 0 && f.s.robotTurn == 1) firstTurn = n;
    if (left == 0 && f.s.heroY != 118) left = n;
    if (f.s.robotDir[1] <= 1) {
      fired = n;
    } else {
      ASSERT_EQ(f.s.robotX[1], 150) << "tick " << n;
    }
  }
  ASSERT_NE(left, 0);
  ASSERT_NE(fired, 0) << "no beam";
  EXPECT_EQ(f.s.robotTurn, 1) << "fired in robot 1's turn";
  EXPECT_EQ(fired, firstTurn + 12) << "left in tick " << left;
  EXPECT_GE(fired - left, 13);
  EXPECT_LE(fired - left, 15);
  EXPECT_EQ(f.s.robotDir[1], 1) << "it walks on toward him";
  EXPECT_EQ(f.s.heroState, HeroState::Jumping);
  for (int x = 157; x < 190; ++x) EXPECT_EQ(f.pixel(x, 122), 0) << "beam at x " << x;
}

struct BeamCase {
  int level;
  int heroX;
  int dy;  // Rix's y minus the robot's
  int fromX;
  int toX;
  bool hit;
};

void PrintTo(const BeamCase& c, std::ostream* out) {
  *out << "level=" << c.level << " heroX=" << c.heroX << " dy=" << c.dy << " fromX=" << c.fromX
       << " toX=" << c.toX << " hit=" << c.hit;
}

class Beam : public ::testing::TestWithParam<BeamCase> {};

// Robot 1 of room 1 at (150,118) fires along row 122. Every empty pixel of
// that row is painted 2 first, so the row's black run after the shot is
// exactly the beam.
TEST_P(Beam, ReachesRixOrStopsAtTheRange) {
  const BeamCase& c = GetParam();
  RobotRoom f(1, c.level);
  auto& screen = f.platform.screen();
  for (int x = 0; x < 320; ++x) {
    if (f.pixel(x, 122) == 0) screen.setPixel(x, 122, 2);
  }
  f.s.heroX = c.heroX;
  f.s.heroY = 118 + c.dy;
  f.s.robotDir[1] = 7;

  const bool hit = robotStep(f.g);
  EXPECT_EQ(hit, c.hit) << "hero " << c.heroX << " dy " << c.dy;
  std::set<int> black;
  for (int x = 0; x < 320; ++x) {
    if (f.pixel(x, 122) == 0) black.insert(x);
  }
  ASSERT_FALSE(black.empty());
  EXPECT_EQ(*black.begin(), c.fromX) << "hero " << c.heroX;
  EXPECT_EQ(*black.rbegin(), c.toX) << "hero " << c.heroX;
  EXPECT_EQ(static_cast<int>(black.size()), c.toX - c.fromX + 1) << "one unbroken line";
  if (!hit) {
    EXPECT_EQ(f.s.robotDir[1], c.heroX < 150 ? -1 : 1) << "walks again, facing him";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, Beam,
    ::testing::Values(
        // to his left: from the robot's left column to just right of Rix
        BeamCase{3, 130, -1, 137, 150, true}, BeamCase{3, 130, -3, 137, 150, true},
        BeamCase{3, 130, -4, 137, 150, false}, BeamCase{3, 130, 5, 137, 150, true},
        BeamCase{3, 130, 6, 137, 150, false},
        // to his right: from just right of the robot to Rix's left column
        BeamCase{3, 180, 1, 157, 180, true},
        // the range: exactly 60 still reaches him, beyond it the beam is cut
        BeamCase{3, 83, 1, 90, 150, true}, BeamCase{3, 82, 1, 90, 150, false},
        BeamCase{3, 50, 1, 90, 150, false}, BeamCase{3, 210, 1, 157, 210, true},
        BeamCase{3, 211, 1, 157, 210, false}, BeamCase{5, 50, 1, 70, 150, false},
        BeamCase{5, 250, 1, 157, 230, false}));

TEST(Robots, TheBeamWipesWhatItCrosses) {
  RobotRoom f(1, 5);
  // Key 3 of room 1 lies at (226,118): its bow has two pixels on row 122.
  ASSERT_EQ(f.pixel(227, 122), 1);
  ASSERT_EQ(f.pixel(231, 122), 1);
  f.s.heroX = 229;
  f.s.heroY = 119;
  f.s.robotDir[1] = 7;
  EXPECT_TRUE(robotStep(f.g));
  EXPECT_EQ(f.pixel(227, 122), 0);
  EXPECT_EQ(f.pixel(231, 122), 1) << "beyond the beam's end";
  EXPECT_EQ(f.pixel(228, 123), 1) << "the row below keeps the key";
}

// The beam is drawn within one robot step; its flashes are held on the
// screen while a little game time passes, so the player sees them: the
// colours 1, 2, 3 five times over, each shown when time passes.
TEST(Robots, TheBeamsFlashesAreShownWhileTimePasses) {
  RobotRoom f(1, 3);
  f.s.heroX = 130;
  f.s.heroY = 121;
  f.s.robotDir[1] = 7;
  std::vector<int> shown;
  f.backend.onTimePasses = [&] { shown.push_back(f.pixel(140, 122)); };
  const double before = f.platform.nowMs();
  robotStep(f.g);
  f.backend.onTimePasses = nullptr;
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));
  EXPECT_GT(f.platform.nowMs(), before);
  EXPECT_LT(f.platform.nowMs() - before, 150.0) << "a shot hardly stalls play";
  EXPECT_EQ(f.pixel(140, 122), 0);
}

}  // namespace
}  // namespace engine_test
