/*
 * Follows the secret way out of room 1: a jump right of x 300 draws a ledge and a ladder, the
 * ladder leads up to the ledge, and the spot (310, 148) there leads to room 6. The ledge comes
 * once and outlasts a death, which the tests see both in the pixels and in the number of ledge
 * events. Tests that need only the ledge call revealLedge first and then place the hero, since
 * revealing it takes a real jump at the right edge.
 */
#include <gtest/gtest.h>

#include "engine/death_sequence.h"
#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;

// Room 1 with Rix on the floor at x, under keyboard control.
struct Room1 : RoomFixture {
  explicit Room1(int x) {
    enter(1);
    s.joystickMode = false;
    putHero(x, 179);
  }
  // Samples the right end of both rows, a column that the ladder at 305 to 311 does not touch.
  bool ledgeShown() { return pixel(319, 160) == 3 && pixel(319, 161) == 3; }
  // One standing jump: the take-off tick, then ticks until he stands again.
  // Returns the jumping tick in which the ledge appeared, 0 if it did not.
  int jump() {
    // Remembered before the take-off, so that a ledge already there is not reported as new.
    const bool before = ledgeShown();
    key(" ");
    tick();
    int appeared = 0;
    // The take-off tick is not counted, so t is 1 in the first tick after it. Thirty ticks bound
    // the loop if he never lands.
    for (int t = 1; t <= 30; ++t) {
      tick();
      if (!before && appeared == 0 && ledgeShown()) appeared = t;
      if (s.heroState == HeroState::OnFoot) break;
    }
    return appeared;
  }
  void revealLedge() {
    // Saved first because putHero overwrites heroX. Afterwards he returns to his old column at the
    // height where the jump ended.
    const int x = s.heroX;
    putHero(305, 179);
    jump();
    putHero(x, s.heroY);
  }
};

TEST(HiddenExit, TheLedgeAppearsInTheTwentiethJumpingTickRightOfX300) {
  struct Case {
    int x;
    int appearsIn;
  };
  for (const Case c : {Case{300, 0}, Case{301, 20}, Case{306, 20}, Case{312, 20}}) {
    Room1 f(c.x);
    EXPECT_EQ(f.jump(), c.appearsIn) << "x " << c.x;
    EXPECT_EQ(f.events("ledge").size(), c.appearsIn ? 1u : 0u) << "x " << c.x;
    EXPECT_EQ(f.jump(), 0) << "x " << c.x << ": the second jump draws nothing new";
    EXPECT_EQ(f.events("ledge").size(), c.appearsIn ? 1u : 0u) << "x " << c.x;
  }
}

TEST(HiddenExit, TheLedgeIsTwoSolidRowsWithALadderDownToTheFloor) {
  Room1 f(305);
  f.jump();
  // Moves the hero away from the ladder, as his own pixels would otherwise mix with those being
  // checked.
  f.putHero(250, 179);
  for (int x = 300; x <= 319; ++x) EXPECT_EQ(f.pixel(x, 160), 3) << "row 160, x " << x;
  EXPECT_EQ(f.pixel(300, 161), 0);
  for (int x = 301; x <= 319; ++x) {
    const int want = (x >= 305 && x <= 311) ? 1 : 3;  // the top rung replaces the ledge
    EXPECT_EQ(f.pixel(x, 161), want) << "row 161, x " << x;
  }
  for (int y = 161; y <= 182; ++y) {
    const bool rung = (y - 161) % 3 == 0;
    EXPECT_EQ(f.pixel(305, y), 1) << "left rail, y " << y;
    EXPECT_EQ(f.pixel(311, y), 1) << "right rail, y " << y;
    // Rungs come at every third row from 161 to 182. Row 178 is off that pattern, 178 - 161 = 17,
    // yet it is lit as well.
    EXPECT_EQ(f.pixel(308, y), (rung || y == 178) ? 1 : 0) << "middle, y " << y;
  }
  EXPECT_EQ(f.pixel(305, 183), 0);
}

TEST(HiddenExit, TheWayOutIsUpTheNewLadderAndRightToX310) {
  Room1 f(305);
  f.jump();
  ASSERT_TRUE(f.ledgeShown());
  f.arrow(platform::keys::kUp);
  f.ticks(40);
  ASSERT_EQ(f.s.heroState, HeroState::OnFoot);
  ASSERT_EQ(f.s.heroY, 148) << "on the ledge";
  // Set below 5 here and to 8 in the exact spot test. Both must end at 5, so the exit sets the
  // lives and does not add to them.
  f.s.lives = 2;
  f.arrow(platform::keys::kRight);
  TickResult r;
  int t = 0;
  while (r.kind == TickResult::Kind::Continue && t < 20) {
    ++t;
    r = f.tick();
  }
  EXPECT_EQ(r.kind, TickResult::Kind::HiddenExit);
  // The walk from 305 reaches 310 in tick 5, but the exit looks at the position a tick starts with
  // and so answers in tick 6.
  EXPECT_EQ(t, 6) << "five steps to x 310, then the exit";
  EXPECT_EQ(f.s.room, 6);
  EXPECT_EQ(f.s.lives, 5);
}

TEST(HiddenExit, TheNewLadderIsTakenFromTheFloorOnlyUnderItsBottomRung) {
  // The rung at row 178 spans columns 305 to 311, just above his head.
  for (int x = 300; x <= 310; ++x) {
    Room1 f(250);
    f.revealLedge();
    f.putHero(x, 179);
    f.arrow(platform::keys::kUp);
    f.ticks(40);
    // His centre is x + 3, so 302 to 308 are under the rung, and 300, 301, 309 and 310 are tried
    // as near misses.
    const bool under = x + 3 >= 305 && x + 3 <= 311;
    EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "x " << x;
    EXPECT_EQ(f.s.heroY, under ? 148 : 179) << "x " << x;
  }
}

TEST(HiddenExit, AfterADeathTheLedgeStaysAndIsNotDrawnAgain) {
  Room1 f(305);
  f.jump();
  ASSERT_TRUE(f.ledgeShown());
  ASSERT_TRUE(loseMan(f.g, DeathCause::Robot));
  ASSERT_EQ(enterRoom(f.g, EntryPath::Again), EntryResult::InRoom);
  EXPECT_TRUE(f.ledgeShown());
  f.putHero(305, 179);
  f.jump();
  // Counts the events of the whole game, so the jump before the death accounts for the single one.
  EXPECT_EQ(f.events("ledge").size(), 1u) << "secretJumps " << f.s.secretJumps;
  f.arrow(platform::keys::kUp);
  f.ticks(40);
  EXPECT_EQ(f.s.heroY, 148) << "the ladder still leads up to the ledge";
}

TEST(HiddenExit, OnlyTheExactSpotLeadsOut) {
  struct Case {
    int x;
    int y;
    HeroState state;
    bool exits;
  };
  for (const Case c :
       {Case{310, 148, HeroState::OnFoot, true}, Case{309, 148, HeroState::OnFoot, false},
        Case{311, 148, HeroState::OnFoot, false}, Case{310, 148, HeroState::Jumping, false},
        Case{310, 148, HeroState::Climbing, true}}) {
    Room1 f(250);
    f.revealLedge();
    f.putHero(c.x, c.y);
    // Set after the hero is placed, so this is the state in which the tick finds him. On the right
    // spot climbing is accepted and jumping is not.
    f.s.heroState = c.state;
    f.s.lives = 8;
    const TickResult r = f.tick();
    EXPECT_EQ(r.kind == TickResult::Kind::HiddenExit, c.exits)
        << "at " << c.x << "," << c.y << " state " << c.state;
    EXPECT_EQ(f.s.room, c.exits ? 6 : 1) << "at " << c.x << "," << c.y;
    EXPECT_EQ(f.s.lives, c.exits ? 5 : 8) << "at " << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace engine
