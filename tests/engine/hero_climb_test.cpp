#include <gtest/gtest.h>

#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;

// Room 1's ladder at x 69 joins the platform whose top is row 130 (Rix
// stands there at heroY 118) and the one at row 172 (heroY 160).
constexpr int kLadderX = 69;
constexpr int kUpperY = 118;
constexpr int kLowerY = 160;

struct Room1 : RoomFixture {
  Room1(bool joystick, int y) {
    enter(1);
    s.joystickMode = joystick;
    putHero(kLadderX, y);
  }
  // Up or down on the keyboard once, or the stick held that way.
  void ask(int dy) {
    if (s.joystickMode) {
      stick(60, dy < 0 ? 0 : 250);
    } else {
      arrow(dy < 0 ? platform::keys::kUp : platform::keys::kDown);
    }
  }
};

// The stick's rest position is 20 to 120 inclusive: only 19 or less and 121
// or more take hold of a ladder, and the first step is made at once. At rest
// the button still jumps; a climb, once taken, leaves the button unread.
TEST(HeroClimb, TheStickStartsAClimbOnlyOutsideItsRestPosition) {
  struct Case {
    int stickY;
    int fromY;
    bool button;
    HeroState state;
  };
  for (const Case c :
       {Case{19, kLowerY, false, HeroState::Climbing}, Case{20, kLowerY, false, HeroState::OnFoot},
        Case{120, kUpperY, false, HeroState::OnFoot},
        Case{121, kUpperY, false, HeroState::Climbing},
        Case{19, kLowerY, true, HeroState::Climbing}, Case{20, kLowerY, true, HeroState::Jumping},
        Case{120, kUpperY, true, HeroState::Jumping},
        Case{121, kUpperY, true, HeroState::Climbing}}) {
    Room1 f(true, c.fromY);
    f.platform.enableButtons();
    f.stick(60, c.stickY, c.button);
    f.tick();
    const int dy = c.state == HeroState::Climbing ? (c.stickY < 20 ? -1 : 1) : 0;
    EXPECT_EQ(f.s.heroState, c.state) << "stick y " << c.stickY << ", button " << c.button;
    EXPECT_EQ(f.s.heroY, c.fromY + dy) << "stick y " << c.stickY << ", button " << c.button;
    EXPECT_EQ(f.s.heroX, kLadderX) << "stick y " << c.stickY << ", button " << c.button;
  }
}

// Halfway down the ladder, the stick at rest holds him where he is.
TEST(HeroClimb, TheStickMovesAClimbOnlyOutsideItsRestPosition) {
  struct Case {
    int stickY;
    int dy;
  };
  for (const Case c : {Case{0, -1}, Case{19, -1}, Case{20, 0}, Case{70, 0}, Case{120, 0},
                       Case{121, 1}, Case{255, 1}}) {
    Room1 f(true, 140);
    f.s.heroState = HeroState::Climbing;
    f.stick(60, c.stickY);
    f.ticks(3);
    EXPECT_EQ(f.s.heroState, HeroState::Climbing) << "stick y " << c.stickY;
    EXPECT_EQ(f.s.heroY, 140 + 3 * c.dy) << "stick y " << c.stickY;
  }
}

TEST(HeroClimb, ALadderClimbEndsOnThePlatformAtItsOtherEnd) {
  struct Case {
    bool joystick;
    int fromY;
    int toY;
    int ticks;  // until he stands again
  };
  // The keyboard's first tick only takes hold of the ladder; the stick's
  // first tick already climbs.
  for (const Case c : {Case{false, kLowerY, kUpperY, 43}, Case{true, kLowerY, kUpperY, 42},
                       Case{false, kUpperY, kLowerY, 43}, Case{true, kUpperY, kLowerY, 42}}) {
    Room1 f(c.joystick, c.fromY);
    const int dy = c.toY < c.fromY ? -1 : 1;
    f.ask(dy);
    int stoodIn = 0;
    for (int t = 1; t <= 80 && stoodIn == 0; ++t) {
      ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "tick " << t;
      const int passed = (f.s.heroY - c.toY) * dy;
      ASSERT_LE(passed, 0) << "joystick " << c.joystick << ", tick " << t << ", heroY "
                           << f.s.heroY;
      if (t > 1 && f.s.heroState == HeroState::OnFoot) stoodIn = t;
    }
    EXPECT_EQ(stoodIn, c.ticks) << "joystick " << c.joystick << " from " << c.fromY;
    EXPECT_EQ(f.s.heroY, c.toY) << "joystick " << c.joystick << " from " << c.fromY;
    EXPECT_EQ(f.s.heroX, kLadderX);
    // With nothing more to climb he stays there, the stick still held.
    f.ticks(5);
    EXPECT_EQ(f.s.heroY, c.toY) << "joystick " << c.joystick << " from " << c.fromY;
    EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  }
}

TEST(HeroClimb, AWalkThatRanIntoAClimbDoesNotGoOnAtTheTop) {
  Room1 f(false, kLowerY);
  f.putHero(kLadderX + 3, kLowerY);
  f.arrow(platform::keys::kLeft);
  f.tick();
  f.ask(-1);  // his centre is over the ladder's right half
  f.ticks(50);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  EXPECT_EQ(f.s.heroY, kUpperY);
  EXPECT_EQ(f.s.heroX, kLadderX + 2);
}

TEST(HeroClimb, OnTheKeyboardAnyOtherKeyStopsHimOnTheLadder) {
  Room1 f(false, kLowerY);
  f.ask(-1);
  f.ticks(11);
  ASSERT_EQ(f.s.heroY, kLowerY - 10);
  f.arrow(platform::keys::kLeft);
  f.ticks(5);
  EXPECT_EQ(f.s.heroY, kLowerY - 10);
  EXPECT_EQ(f.s.heroState, HeroState::Climbing);
  EXPECT_EQ(f.s.heroX, kLadderX) << "Left does not walk off a ladder";
  f.arrow(platform::keys::kDown);
  f.ticks(4);
  EXPECT_EQ(f.s.heroY, kLowerY - 6);
}

TEST(HeroClimb, ReleasingTheStickHoldsHimOnTheLadder) {
  Room1 f(true, kLowerY);
  f.ask(-1);
  f.ticks(10);
  ASSERT_EQ(f.s.heroY, kLowerY - 10);
  f.stick(250, 60);  // sideways means nothing on a ladder
  f.ticks(5);
  EXPECT_EQ(f.s.heroY, kLowerY - 10);
  EXPECT_EQ(f.s.heroX, kLadderX);
  EXPECT_EQ(f.s.heroState, HeroState::Climbing);
}

TEST(HeroClimb, ClimbingTonesSoundInRobotOnesTicks) {
  struct Case {
    bool joystick;
    int dy;
    int hz;
    int tones;  // in 13 ticks; the keyboard's first one makes no move
  };
  for (const Case c : {Case{false, -1, 550, 4}, Case{true, -1, 550, 5}, Case{false, 1, 500, 4},
                       Case{true, 1, 500, 5}}) {
    Room1 f(c.joystick, c.dy < 0 ? kLowerY : kUpperY);
    f.ask(c.dy);
    f.ticks(13);
    EXPECT_EQ(f.sound.tonesAt(c.hz), c.tones) << "joystick " << c.joystick << ", dy " << c.dy;
    EXPECT_EQ(f.sound.tonesAt(c.dy < 0 ? 500 : 550), 0);
    EXPECT_EQ(f.sound.tonesAt(40), 0) << "no footsteps on a ladder";
  }
}

TEST(HeroClimb, Room5sShortLadderLeadsOutOfTheRoomIntoADrop) {
  // The ladder at x 213 hangs under the platform at row 163 with nothing
  // below it while the third bar is still far to the left.
  for (const bool joystick : {false, true}) {
    RoomFixture f;
    f.enter(5);
    f.s.joystickMode = joystick;
    f.putHero(212, 151);
    if (joystick) {
      f.stick(60, 250);
    } else {
      f.arrow(platform::keys::kDown);
    }
    TickResult r;
    int t = 0;
    while (t < 100) {
      ++t;
      r = f.tick();
      if (r.kind != TickResult::Kind::Continue) break;
      ASSERT_LE(f.s.heroY + 11, 199) << "joystick " << joystick << ", tick " << t;
      if (f.s.heroY > 175) {
        ASSERT_EQ(f.pixel(215, f.s.heroY), 3) << "drawn in tick " << t;
      }
    }
    EXPECT_EQ(r.kind, TickResult::Kind::Death) << "joystick " << joystick;
    EXPECT_EQ(r.cause, DeathCause::Drop) << "joystick " << joystick;
    EXPECT_EQ(f.s.heroY, 188) << "the last row where his block fits";
    EXPECT_EQ(t, joystick ? 38 : 39) << "joystick " << joystick;
    // The status line's text fills the rows from 192 on.
    for (int y = 188; y < 192; ++y) {
      for (int x = 212; x < 219; ++x) {
        EXPECT_EQ(f.pixel(x, y), 0) << "(" << x << "," << y << ") after the drop";
      }
    }
  }
}

TEST(HeroClimb, Room5sShortLadderEndsOnTheThirdBarOnceItHasArrived) {
  RoomFixture f;
  f.enter(5);
  f.s.joystickMode = false;
  // Carry the bar to its last place: it is drawn at 114 and moves to 212.
  auto& screen = f.platform.screen();
  screen.place(f.s.mover3X, 185, f.sprites.barBlock, platform::PlaceMode::Xor);
  f.s.mover3X = 212;
  screen.place(f.s.mover3X, 185, f.sprites.barBlock, platform::PlaceMode::Xor);
  f.putHero(212, 151);
  f.arrow(platform::keys::kDown);
  f.ticks(30);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  EXPECT_EQ(f.s.heroY, 173);
}

}  // namespace
}  // namespace engine
