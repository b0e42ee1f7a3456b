/*
 * Drives the hero through room 3 tick by tick and checks when a shaft takes him, where the ride
 * ends, what steers it and how he leaves it. A shaft takes him when his centre is less than 7
 * pixels from its own, he is within the band of heights and he is not falling. The capture belongs
 * to the device step, which comes before his own move in a tick, so a position reached in one tick
 * has its effect in the next. Each case builds a new room, because a ride leaves its state behind.
 */
#include <gtest/gtest.h>

#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;

struct Room3 : RoomFixture {
  Room3() {
    enter(3);
    s.joystickMode = false;
  }
};

TEST(Elevators, AShaftTakesTheHeroOnlyStrictlyInsideItsZone) {
  // Rix standing on the platforms at row 67 (heroY 55) beside each shaft;
  // his centre column is heroX + 3.
  struct Case {
    // Given as a centre column since the zone is measured from the centre; heroX follows as centre
    // - 3, so 54 means heroX 51.
    int centre;
    bool taken;
    int elevatorX;
    int dy;
  };
  // For the shaft at 60, centres 54 and 66 are 6 pixels away and are taken, while 53 and 67 are 7
  // away and are not. The shafts at 160 and 260 repeat this.
  for (const Case c :
       {Case{53, false, 0, 0}, Case{54, true, 60, -1}, Case{66, true, 60, -1},
        Case{67, false, 0, 0}, Case{153, false, 0, 0}, Case{154, true, 160, 1},
        Case{166, true, 160, 1}, Case{167, false, 0, 0}, Case{253, false, 0, 0},
        Case{254, true, 260, -1}, Case{266, true, 260, -1}, Case{267, false, 0, 0}}) {
    Room3 f;
    f.putHero(c.centre - 3, 55);
    ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "centre " << c.centre;
    EXPECT_EQ(f.s.heroState, c.taken ? HeroState::Riding : HeroState::OnFoot)
        << "centre " << c.centre;
    if (c.taken) {
      EXPECT_EQ(f.s.elevatorX, c.elevatorX) << "centre " << c.centre;
      EXPECT_EQ(f.s.elevatorDY, c.dy) << "centre " << c.centre;
      EXPECT_EQ(f.s.heroY, 55 + c.dy) << "centre " << c.centre << ": the ride moves at once";
    } else {
      EXPECT_EQ(f.s.heroY, 55) << "centre " << c.centre;
    }
  }
}

TEST(Elevators, TheMiddleShaftStopsAtTheFloorAndTheUpShaftsAtRow54) {
  struct Case {
    int heroX;
    int fromY;
    int stopY;
  };
  // Down from the platform at row 67, and up from a jump off the floor.
  for (const Case c : {Case{151, 55, 178}, Case{57, 178, 54}, Case{257, 178, 54}}) {
    Room3 f;
    f.putHero(c.heroX, c.fromY);
    // On the floor he is below the band, so only a jump can bring him into an up shaft.
    if (c.fromY == 178) {
      f.key(" ");
    }
    int t = 0;
    int last = f.s.heroY;
    // The longest ride is 124 pixels, from 178 to 54, at one pixel a tick, so 200 ticks leave room
    // for the jump and still end a ride that never stops.
    for (; t < 200; ++t) {
      ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "x " << c.heroX << ", tick " << t;
      // An unchanged height counts as the end only while riding, because he can also keep his
      // height for a tick before the shaft has him.
      if (f.s.heroState == HeroState::Riding && f.s.heroY == last) break;
      last = f.s.heroY;
    }
    EXPECT_EQ(f.s.heroY, c.stopY) << "x " << c.heroX;
    EXPECT_EQ(f.s.elevatorDY, 0) << "x " << c.heroX;
    EXPECT_EQ(f.s.heroX, c.heroX) << "x " << c.heroX;
    f.ticks(10);
    EXPECT_EQ(f.s.heroY, c.stopY) << "x " << c.heroX << ": the ride stays at its end";
    EXPECT_EQ(f.s.heroState, HeroState::Riding);
  }
}

TEST(Elevators, StandingOnTheFloorIsOutsideTheBandButAJumpIsTakenAt177) {
  Room3 f;
  f.putHero(57, 178);
  f.ticks(5);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "heroY 178 is below the band";
  f.key(" ");
  f.tick();
  ASSERT_EQ(f.s.heroState, HeroState::Jumping);
  f.tick();
  ASSERT_EQ(f.s.heroY, 177);
  EXPECT_EQ(f.s.heroState, HeroState::Jumping)
      << "the capture comes in the next tick's device step";
  f.tick();
  EXPECT_EQ(f.s.heroState, HeroState::Riding);
  EXPECT_EQ(f.s.heroY, 176);
}

TEST(Elevators, AFallingHeroDropsThroughAShaft) {
  Room3 f;
  // His centre is 160, exactly that of the middle shaft, so only the falling state can keep the
  // shaft from taking him.
  f.putHero(157, 100);  // in mid-air: the footing test lets him fall
  for (int t = 1; t <= 20; ++t) {
    f.tick();
    ASSERT_EQ(f.s.heroState, HeroState::Falling) << "tick " << t;
    ASSERT_EQ(f.s.heroY, 100 + t) << "tick " << t;
  }
}

TEST(Elevators, WalkingOffTheRideNinePixelsFromTheCentreIsAFall) {
  // Walk right from the platform left of the left shaft: taken once his
  // centre is at 54, carried up to row 54, then off the far side onto the
  // platform at row 67.
  Room3 f;
  f.putHero(48, 55);
  f.arrow(platform::keys::kRight);
  for (int t = 1; t <= 17; ++t) {
    f.tick();
    const int centre = f.s.heroX + 3;
    ASSERT_EQ(centre, 51 + t) << "tick " << t;
    // Tick 3 ends with his centre at 54, inside the zone, but that tick's device step had still
    // seen 53. Tick 4 takes him, lifts him from 55 to 54 and lets him walk on.
    if (t < 4) {
      ASSERT_EQ(f.s.heroState, HeroState::OnFoot) << "tick " << t << ", centre " << centre;
    } else {
      ASSERT_EQ(f.s.heroState, HeroState::Riding) << "tick " << t << ", centre " << centre;
      ASSERT_EQ(f.s.heroY, 54) << "tick " << t;
    }
  }
  ASSERT_EQ(f.s.heroX + 3, 68) << "8 pixels from the centre he still rides";
  // The zone for boarding and the limit for leaving differ: he boards within 6 pixels of the
  // centre but rides on up to 8, and the ninth drops him.
  f.tick();
  EXPECT_EQ(f.s.heroX + 3, 69);
  EXPECT_EQ(f.s.heroState, HeroState::Falling);
  EXPECT_EQ(f.s.heroDX, 0);
  EXPECT_EQ(f.s.fallCount, 0);
  f.tick();
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "one pixel down onto the platform";
  EXPECT_EQ(f.s.heroY, 55);
  EXPECT_EQ(f.s.heroX + 3, 69);
}

TEST(Elevators, OnlyLeftAndRightSteerOnARide) {
  struct Case {
    std::string key;
    int dx;
  };
  for (const Case& c : {Case{platform::keys::extended(platform::keys::kLeft), -1},
                        Case{platform::keys::extended(platform::keys::kRight), 1},
                        Case{platform::keys::extended(platform::keys::kEnd), 0},
                        Case{platform::keys::extended(platform::keys::kPgDn), 0}, Case{"x", 0},
                        Case{std::string(1, platform::keys::kEsc), 0}}) {
    Room3 f;
    f.putHero(151, 55);
    f.tick();
    ASSERT_EQ(f.s.heroState, HeroState::Riding);
    // Starting from a step to the right lets the 0 cases show that other keys stop a sideways
    // move, not merely that they start none.
    f.s.heroDX = 1;  // a walk that went on into the ride
    f.key(c.key);
    EXPECT_EQ(f.tick().kind, TickResult::Kind::Continue);
    EXPECT_EQ(f.s.heroDX, c.dx) << "key " << int(c.key.back());
    EXPECT_EQ(f.s.heroX, 151 + c.dx) << "key " << int(c.key.back());
  }
}

TEST(Elevators, TheStickSteersARideFromItsHorizontalAxis) {
  // 20 to 120 is the stick at rest: no sideways step.
  for (const int x : {0, 19, 20, 60, 120, 121, 250}) {
    Room3 f;
    f.s.joystickMode = true;
    // Centred before the capture, so that he does not walk in the tick that puts him on the ride.
    f.stick(60, 60);
    f.putHero(151, 55);
    f.tick();
    ASSERT_EQ(f.s.heroState, HeroState::Riding);
    f.stick(x, 0);
    f.ticks(2);
    const int dx = x < 20 ? -1 : (x > 120 ? 1 : 0);
    EXPECT_EQ(f.s.heroX, 151 + 2 * dx) << "stick x " << x;
    // One tick of capture and two of riding down give 55 + 3 = 58, though the stick is pushed
    // fully up.
    EXPECT_EQ(f.s.heroY, 58) << "stick x " << x << ": the stick's y means nothing";
  }
}

}  // namespace
}  // namespace engine
