/*
 * Feeds keys, stick readings and the button to Rix at room 1's lowest ladder and checks which
 * state, step and position come out. The fixture enters the room before it places him, input is
 * set next, and a tick then reads it. Keyboard and stick differ in two ways seen here: a key's
 * effect lasts beyond its tick, while the stick is read anew each tick he is on foot.
 */
#include <gtest/gtest.h>

#include <string>

#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;

const std::string kEsc(1, platform::keys::kEsc);

// Room 1's lowest ladder hangs from the platform at row 130 down to the one
// at row 172; Rix standing on that one at x 69 has its bottom rung just
// above his head.
struct UnderALadder : RoomFixture {
  explicit UnderALadder(bool joystick) {
    enter(1);
    platform.enableButtons();
    s.joystickMode = joystick;
    putHero(69, 160);
  }
};

TEST(HeroControls, EscOnFootLeavesInEitherMode) {
  for (const bool joystick : {false, true}) {
    UnderALadder f(joystick);
    // 60 lies inside the rest range of 20 to 120 on both axes. Without this call a stick reading 0
    // would walk him left in joystick mode.
    f.stick(60, 60);
    f.tick();
    f.key(kEsc);
    EXPECT_EQ(f.tick().kind, TickResult::Kind::Escape) << "joystick " << joystick;
  }
}

TEST(HeroControls, TheStickChoosesBetweenWalkingAndClimbing) {
  struct Case {
    int x;
    int y;
    int heroX;
    int heroY;
    HeroState state;
  };
  // A sideways push wins: diagonals walk, and so does a stick that is not
  // there (all readings 0).
  for (const Case c :
       {Case{0, 0, 68, 160, HeroState::OnFoot}, Case{250, 0, 70, 160, HeroState::OnFoot},
        Case{60, 0, 69, 159, HeroState::Climbing}, Case{60, 19, 69, 159, HeroState::Climbing},
        Case{60, 20, 69, 160, HeroState::OnFoot}, Case{60, 250, 69, 160, HeroState::OnFoot}}) {
    UnderALadder f(true);
    f.stick(c.x, c.y);
    f.tick();
    EXPECT_EQ(f.s.heroX, c.heroX) << "stick " << c.x << "," << c.y;
    EXPECT_EQ(f.s.heroY, c.heroY) << "stick " << c.x << "," << c.y;
    EXPECT_EQ(f.s.heroState, c.state) << "stick " << c.x << "," << c.y;
  }
}

TEST(HeroControls, TheKeyboardStartsAClimbOnlyWhereALadderIs) {
  struct Case {
    platform::keys::Scan scan;
    int heroX;
    int heroY;
    HeroState state;
    int dy;
  };
  // The climb begins in the next tick; at x 60 his centre misses the ladder.
  for (const Case c : {Case{platform::keys::kUp, 69, 160, HeroState::Climbing, -1},
                       Case{platform::keys::kDown, 69, 160, HeroState::OnFoot, 0},
                       Case{platform::keys::kUp, 60, 160, HeroState::OnFoot, 0}}) {
    // Up works from heroY 160 because the ladder ends just above his head; Down from the same
    // place finds no ladder below him and leaves him on foot with heroDY 0.
    UnderALadder f(false);
    f.putHero(c.heroX, c.heroY);
    f.arrow(c.scan);
    f.tick();
    EXPECT_EQ(f.s.heroY, c.heroY) << "scan " << int(c.scan) << " at x " << c.heroX;
    EXPECT_EQ(f.s.heroState, c.state) << "scan " << int(c.scan) << " at x " << c.heroX;
    EXPECT_EQ(f.s.heroDY, c.dy) << "scan " << int(c.scan) << " at x " << c.heroX;
  }
}

TEST(HeroControls, TheButtonJumpsWithTheStepTheStickGives) {
  for (const int stickX : {60, 250, 0}) {
    UnderALadder f(true);
    f.putHero(150, 179);
    f.stick(stickX, 60, true);
    f.tick();
    ASSERT_EQ(f.s.heroState, HeroState::Jumping) << "stick x " << stickX;
    const int dx = stickX < 20 ? -1 : (stickX > 120 ? 1 : 0);
    EXPECT_EQ(f.s.heroX, 150) << "the take-off tick makes no step";
    f.ticks(5);
    EXPECT_EQ(f.s.heroX, 150 + 5 * dx) << "stick x " << stickX;
    // Five jump ticks rise one row each, from 179 to 174.
    EXPECT_EQ(f.s.heroY, 174) << "stick x " << stickX;
  }
}

TEST(HeroControls, AfterAFallWithAStepOnlyTheKeyboardWalksOn) {
  for (const bool joystick : {false, true}) {
    UnderALadder f(joystick);
    f.stick(60, 60);
    f.putHero(200, 175);
    f.s.heroState = HeroState::Falling;
    f.s.heroDX = 1;
    // The floor holds him at heroY 179, so falling from 175 takes four ticks and carries him from
    // x 200 to 204.
    f.ticks(4);
    ASSERT_EQ(f.s.heroState, HeroState::OnFoot) << "joystick " << joystick;
    ASSERT_EQ(f.s.heroX, 204) << "joystick " << joystick;
    f.ticks(3);
    // Landing keeps heroDX at 1. The keyboard has nothing that clears it, so three more ticks
    // reach 207; the resting stick replaces it with 0 and he stays at 204.
    EXPECT_EQ(f.s.heroX, joystick ? 204 : 207) << "joystick " << joystick;
  }
}

TEST(HeroControls, StateNumbersNeverGivenActAsOnFoot) {
  for (const int state : {5, 7, -1}) {
    UnderALadder f(false);
    f.putHero(150, 179);
    f.s.heroState = static_cast<HeroState>(state);
    f.arrow(platform::keys::kLeft);
    f.ticks(2);
    // Both ticks make a step, 150 to 148, so the unknown state does not cost him a tick before the
    // key works.
    EXPECT_EQ(f.s.heroX, 148) << "state " << state;
    EXPECT_EQ(f.s.heroY, 179) << "state " << state;
  }
}

TEST(HeroControls, SpaceJumpsStraightUpOrRunning) {
  for (const bool walking : {false, true}) {
    UnderALadder f(false);
    f.putHero(150, 179);
    if (walking) {
      f.arrow(platform::keys::kRight);
      f.tick();
    }
    // Read after the walking tick, so x0 is 151 when running. The take-off tick adds nothing and
    // the four jump ticks end at 155.
    const int x0 = f.s.heroX;
    f.key(" ");
    f.tick();
    ASSERT_EQ(f.s.heroState, HeroState::Jumping);
    f.ticks(4);
    EXPECT_EQ(f.s.heroX, x0 + (walking ? 4 : 0)) << "walking " << walking;
  }
}

}  // namespace
}  // namespace engine
