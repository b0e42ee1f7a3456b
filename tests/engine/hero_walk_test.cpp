/*
 * Walks Rix through whole ticks, mostly on room 1's floor and also over room 5's ramp, and checks
 * his column and row after each one. A key sets a step that stays in heroDX until something clears
 * or turns it, while the stick sets the step again in every tick. Moving sideways also decides his
 * height: a rise of one pixel lifts him, and lost ground becomes a short fall. Each case starts
 * from a fresh fixture, with the input given after he is placed.
 */
#include <gtest/gtest.h>

#include <string>

#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;
using platform::keys::extended;

// Room 1's floor, with Rix standing on it at x under keyboard or stick control.
struct OnTheFloor : RoomFixture {
  OnTheFloor(int x, bool joystick) {
    enter(1);
    s.joystickMode = joystick;
    // The floor's top is row 191, 12 below heroY 179.
    putHero(x, 179);
  }
};

TEST(HeroWalk, AKeyStartsAWalkThatGoesOnByItself) {
  struct Case {
    std::string key;
    int dx;
  };
  // The letters M and K act as Right and Left: on a PC their character codes equal the scan codes
  // of those arrows.
  for (const Case& c : {Case{extended(platform::keys::kLeft), -1},
                        Case{extended(platform::keys::kRight), 1}, Case{"M", 1}, Case{"K", -1}}) {
    OnTheFloor f(200, false);
    f.key(c.key);
    for (int t = 1; t <= 12; ++t) {
      f.tick();
      ASSERT_EQ(f.s.heroX, 200 + t * c.dx) << "key " << c.key[c.key.size() - 1] << ", tick " << t;
      ASSERT_EQ(f.s.heroY, 179) << "tick " << t;
    }
  }
}

TEST(HeroWalk, EndAndPgDnMoveExactlyOnePixel) {
  struct Case {
    platform::keys::Scan scan;
    int dx;
  };
  for (const Case c : {Case{platform::keys::kEnd, -1}, Case{platform::keys::kPgDn, 1}}) {
    OnTheFloor f(200, false);
    f.arrow(c.scan);
    for (int t = 1; t <= 6; ++t) {
      f.tick();
      // The same column is expected after all six ticks: the first makes the step and the others
      // must add nothing.
      EXPECT_EQ(f.s.heroX, 200 + c.dx) << "scan " << int(c.scan) << ", tick " << t;
    }
    EXPECT_EQ(f.s.heroDX, 0);
  }
}

TEST(HeroWalk, AnyOtherKeyStopsAWalkWhereThereIsNoLadder) {
  // Up and Down find no ladder pixel over the floor at x 200.
  for (const std::string& stop : {extended(platform::keys::kUp), extended(platform::keys::kDown),
                                  std::string("x"), std::string("H")}) {
    OnTheFloor f(200, false);
    f.arrow(platform::keys::kLeft);
    f.ticks(3);
    ASSERT_EQ(f.s.heroX, 197);
    // The stop works in the very tick that reads the key, so he never gets to 196.
    f.key(stop);
    for (int t = 1; t <= 5; ++t) {
      f.tick();
      EXPECT_EQ(f.s.heroX, 197) << "stop key " << stop[stop.size() - 1] << ", tick " << t;
      EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "tick " << t;
    }
  }
}

TEST(HeroWalk, TheRightEdgeTurnsHimBack) {
  // Keyboard: the turned step stays, he walks on to the left. Stick held
  // right: every tick starts with a step to the right again.
  struct Case {
    bool joystick;
    std::array<int, 4> xs;
  };
  // At 312 the step right is turned and he goes to 311. The stick then asks for right again and
  // brings him back to 312, where he is turned once more, so he swings between the two columns.
  for (const Case& c : {Case{false, {311, 310, 309, 308}}, Case{true, {311, 312, 311, 312}}}) {
    OnTheFloor f(312, c.joystick);
    if (c.joystick) {
      f.stick(250, 60);
    } else {
      f.arrow(platform::keys::kRight);
    }
    for (int t = 0; t < 4; ++t) {
      f.tick();
      EXPECT_EQ(f.s.heroX, c.xs[t]) << "joystick " << c.joystick << ", tick " << t + 1;
    }
  }
}

TEST(HeroWalk, TheLeftEdgeTurnsHimBack) {
  OnTheFloor f(1, false);
  f.arrow(platform::keys::kLeft);
  f.tick();
  // Turned before he steps, so he goes from 1 to 2 and never shows at 0.
  EXPECT_EQ(f.s.heroX, 2);
  EXPECT_EQ(f.s.heroDX, 1);
}

TEST(HeroWalk, TheStickMovesHimOnlyWhileItIsHeld) {
  struct Case {
    int x;
    int y;
    int dx;
  };
  // 20 and 120 are still the rest position; a stick never plugged in reads
  // 0, which is held left.
  for (const Case c : {Case{19, 60, -1}, Case{20, 60, 0}, Case{120, 60, 0}, Case{121, 60, 1},
                       Case{0, 0, -1}, Case{255, 255, 1}}) {
    OnTheFloor f(200, true);
    f.stick(c.x, c.y);
    f.ticks(3);
    EXPECT_EQ(f.s.heroX, 200 + 3 * c.dx) << "stick " << c.x << "," << c.y;
    // Back at rest the step becomes 0 at once; three more ticks must not move him.
    f.stick(60, 60);
    f.ticks(3);
    EXPECT_EQ(f.s.heroX, 200 + 3 * c.dx) << "stick " << c.x << "," << c.y << " released";
    EXPECT_EQ(f.s.heroDX, 0);
  }
}

TEST(HeroWalk, WithNoJoystickAttachedHeWalksLeftEveryTick) {
  OnTheFloor f(200, true);
  // No stick position is given here, so the readings are still 0, which counts as held left: ten
  // ticks, 200 to 190.
  f.ticks(10);
  EXPECT_EQ(f.s.heroX, 190);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
}

TEST(HeroWalk, ARampIsWalkedUpOnePixelAtATime) {
  // Room 5's ramp rises from (157,81) to (203,74); Rix stands with his
  // centre column over it, so heroY + 12 is the ramp's top row there.
  struct Step {
    int centre;
    int heroY;
  };
  // The centres must rise from entry to entry, because the loop waits for one at a time and he
  // only moves right. The pairs 160 and 161, 166 and 167, 173 and 174 pin the exact column of a
  // step up.
  constexpr std::array<Step, 14> kExpected{{{156, 69},
                                            {160, 69},
                                            {161, 68},
                                            {166, 68},
                                            {167, 67},
                                            {173, 67},
                                            {174, 66},
                                            {180, 65},
                                            {186, 65},
                                            {187, 64},
                                            {194, 63},
                                            {199, 63},
                                            {200, 62},
                                            {210, 62}}};
  RoomFixture f;
  f.enter(5);
  f.s.joystickMode = false;
  f.putHero(150, 69);
  f.arrow(platform::keys::kRight);
  std::size_t next = 0;
  // He starts with his centre at 153 and needs 57 ticks to reach the last entry at 210, so 60 are
  // enough.
  for (int t = 1; t <= 60 && next < kExpected.size(); ++t) {
    ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "tick " << t;
    ASSERT_EQ(f.s.heroState, HeroState::OnFoot) << "tick " << t << ", heroX " << f.s.heroX;
    if (f.s.heroX + 3 == kExpected[next].centre) {
      EXPECT_EQ(f.s.heroY, kExpected[next].heroY) << "tick " << t << ", centre " << f.s.heroX + 3;
      ++next;
    }
  }
  // Without this check a walk that stopped early would pass, its later entries never compared.
  EXPECT_EQ(next, kExpected.size());
}

TEST(HeroWalk, ARampIsWalkedDownAsOnePixelFallsAndLandings) {
  // Down room 5's ramp from its top end. Every drop clears the step, so a
  // latched keyboard walk stops at the first one; a held stick walks on.
  for (const bool joystick : {false, true}) {
    RoomFixture f;
    f.enter(5);
    f.s.joystickMode = joystick;
    f.putHero(207, 62);
    if (joystick) {
      f.stick(0, 60);
    } else {
      f.arrow(platform::keys::kLeft);
    }
    // The ramp's top row runs from (203,74) down to (157,81).
    int drops = 0;
    // The stick reaches column 156 after 54 ticks. The stopped keyboard walk never does, so it
    // runs all 80 and shows that he stays where he is.
    for (int t = 1; t <= 80 && f.s.heroX + 3 > 156; ++t) {
      const int y0 = f.s.heroY;
      ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue)
          << "joystick " << joystick << ", tick " << t;
      // A drop and its landing fall within one tick: he is on foot after each tick and at most one
      // row lower.
      ASSERT_EQ(f.s.heroState, HeroState::OnFoot) << "joystick " << joystick << ", tick " << t;
      ASSERT_GE(f.s.heroY, y0) << "joystick " << joystick << ", tick " << t;
      ASSERT_LE(f.s.heroY, y0 + 1) << "joystick " << joystick << ", tick " << t;
      if (f.s.heroY == y0 + 1) {
        ++drops;
        // Every drop begins a new count. Seven drops down the ramp therefore never add up to a
        // deadly fall.
        EXPECT_EQ(f.s.fallCount, 1) << "joystick " << joystick << ", tick " << t;
      }
    }
    if (joystick) {
      EXPECT_EQ(f.s.heroX + 3, 156);
      EXPECT_EQ(f.s.heroY, 69) << "at the foot of the ramp";
      // From heroY 62 to 69, one row a drop.
      EXPECT_EQ(drops, 7);
    } else {
      EXPECT_EQ(f.s.heroY, 63);
      EXPECT_EQ(f.s.heroX + 3, 199) << "stopped where the first drop came";
      EXPECT_EQ(drops, 1);
    }
  }
}

TEST(HeroWalk, OnlyAOnePixelRiseIsSteppedUpHigherOnesAreWalkedThrough) {
  struct Case {
    int rows;
    int heroY;
  };
  for (const Case c : {Case{1, 178}, Case{2, 179}, Case{3, 179}}) {
    OnTheFloor f(200, false);
    // The rows are stacked upwards from 190, directly on the floor. His centre starts at 203, so
    // twelve ticks carry it to 215, well inside the block.
    for (int r = 0; r < c.rows; ++r) f.platform.screen().line(210, 190 - r, 230, 190 - r, 3);
    f.arrow(platform::keys::kRight);
    f.ticks(12);
    EXPECT_EQ(f.s.heroX + 3, 215) << c.rows << " rows";
    // One row lifts him to 178. With two or three he keeps 179 and walks on with his feet inside
    // the block.
    EXPECT_EQ(f.s.heroY, c.heroY) << c.rows << " rows";
    EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << c.rows << " rows";
  }
}

TEST(HeroWalk, FootstepsSoundOnlyInRobotOnesTicksWithTheSoundOn) {
  for (const bool soundOn : {true, false}) {
    OnTheFloor f(200, false);
    f.s.soundOn = soundOn;
    f.arrow(platform::keys::kLeft);
    f.ticks(9);
    // One tick in three can sound a footstep, so nine walking ticks give three tones of 40 Hz.
    EXPECT_EQ(f.sound.tonesAt(40), soundOn ? 3 : 0) << "sound " << soundOn;
  }
}

}  // namespace
}  // namespace engine
