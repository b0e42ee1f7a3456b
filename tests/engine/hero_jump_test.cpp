/*
 * Follows a jump tick by tick, from take-off through the rise and the sinking to a landing or a
 * fall. Some tests press a key or button in a real room and use whole ticks; the others build a
 * bare scene, draw platforms, place Rix and start the jump by hand, in that order, then call
 * heroStateStep. A jump rises for 11 ticks and sinks from tick 12 on, one row each, and becomes a
 * fall in tick 24 if it has not landed by then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/hero_sprite.h"
#include "engine/hero_step.h"
#include "engine/hero_walk.h"
#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;

// A black screen for the test to draw on, outside any room.
void bareScene(RoomFixture& f) {
  f.platform.screen().clear();
  f.s.room = 6;
  f.s.joystickMode = false;
}

// Rix placed standing at (x, y) once the scene is drawn.
void placeHero(RoomFixture& f, int x, int y) {
  f.s.heroX = x;
  f.s.heroY = y;
  f.s.heroState = HeroState::OnFoot;
  f.s.heroDX = 0;
  f.s.heroDY = 0;
  xorHero(f.g);
}

void startJump(GameState& s, int dx) {
  s.heroState = HeroState::Jumping;
  // Starting from 0 makes the next heroStateStep jump tick 1. There is no take-off tick here,
  // unlike a jump begun with a key or the button.
  s.jumpTick = 0;
  s.heroDX = dx;
}

// A two-row platform as the rooms draw them.
void platformAt(RoomFixture& f, int x1, int y, int x2) {
  f.platform.screen().line(x1, y, x2, y, 3);
  f.platform.screen().line(x1 + 1, y + 1, x2 - 1, y + 1, 3);
}

TEST(HeroJump, StandingJumpOnTheFloorRisesElevenAndLandsInTick22) {
  RoomFixture f;
  f.enter(1);
  f.s.joystickMode = false;
  f.putHero(250, 179);
  // A copy, since the screen goes on changing. It is taken with Rix already standing at (250,179),
  // where he must be again when the pixels are compared.
  const auto before = f.platform.screen().pixels();

  f.key(" ");
  ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue);
  ASSERT_EQ(f.s.heroState, HeroState::Jumping);

  std::vector<int> heights;
  int landedIn = 0;
  for (int t = 1; t <= 30 && landedIn == 0; ++t) {
    ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "jump tick " << t;
    EXPECT_EQ(f.s.heroX, 250) << "jump tick " << t;
    heights.push_back(f.s.heroY);
    if (f.s.heroState == HeroState::OnFoot) landedIn = t;
  }
  // Eleven rows up and eleven down, back to the floor he left.
  EXPECT_EQ(landedIn, 22);
  ASSERT_GE(heights.size(), 12u);
  EXPECT_EQ(heights[10], 168) << "the top, in jump tick 11";
  EXPECT_EQ(heights[11], 169) << "jump tick 12 goes down";
  EXPECT_EQ(*std::min_element(heights.begin(), heights.end()), 168);
  EXPECT_EQ(f.s.heroY, 179);
  EXPECT_EQ(f.s.heroDX, 0);

  // He stands still afterwards, and the jump has left nothing behind him.
  f.ticks(5);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  EXPECT_EQ(f.s.heroX, 250);
  EXPECT_EQ(f.s.heroY, 179);
  const auto& after = f.platform.screen().pixels();
  // This window holds the whole jump: he covers columns 250 to 256, and rows from 168 at the top
  // to 190 when standing.
  for (int y = 150; y < 200; ++y) {
    for (int x = 230; x < 280; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 320 + x);
      ASSERT_EQ(after[i], before[i]) << "pixel (" << x << "," << y << ")";
    }
  }
}

TEST(HeroJump, OnlyASinkingHeroLandsSoJumpsRiseThroughPlatforms) {
  // A platform straight above him, its top `above` rows over the floor.
  struct Case {
    int above;
    int landsIn;
    int landsAt;  // heroY; he takes off from 100
  };
  // From 100 he peaks at 89 in tick 11 and is at 90 in tick 12, which does not land yet. With the
  // platform 10 above, its top row 102 is under him in tick 12, but he stops only in tick 13 at
  // 91, on its second row 103. With 11 above, the second row is 102, so tick 13 finds nothing and
  // he sinks to the floor.
  for (const Case c : {Case{9, 13, 91}, Case{10, 13, 91}, Case{11, 22, 100}, Case{5, 17, 95}}) {
    RoomFixture f;
    bareScene(f);
    platformAt(f, 80, 112, 130);
    platformAt(f, 95, 112 - c.above, 110);
    placeHero(f, 100, 100);
    startJump(f.s, 0);
    int landedIn = 0;
    for (int t = 1; t <= 24 && landedIn == 0; ++t) {
      heroStateStep(f.g);
      if (f.s.heroState == HeroState::OnFoot) landedIn = t;
    }
    EXPECT_EQ(landedIn, c.landsIn) << "platform " << c.above << " above";
    EXPECT_EQ(f.s.heroY, c.landsAt) << "platform " << c.above << " above";
  }
}

TEST(HeroJump, AJumpNearTheTopStopsRisingAtRowZero) {
  struct Case {
    int startY;
    int reachesTopIn;
    int landsIn;
  };
  // Reaching row 0 early does not shorten the rise. From 5 he is at the top in tick 5, waits there
  // through tick 11, then sinks five rows and lands in tick 16.
  for (const Case c : {Case{10, 10, 21}, Case{5, 5, 16}, Case{11, 11, 22}}) {
    RoomFixture f;
    bareScene(f);
    platformAt(f, 80, c.startY + 12, 130);
    placeHero(f, 100, c.startY);
    startJump(f.s, 0);
    int landedIn = 0;
    for (int t = 1; t <= 24 && landedIn == 0; ++t) {
      heroStateStep(f.g);
      // From tick 12 on he sinks again, so row 0 is expected only up to tick 11.
      if (t >= c.reachesTopIn && t <= 11) {
        EXPECT_EQ(f.s.heroY, 0) << "start " << c.startY << ", jump tick " << t;
      }
      EXPECT_GE(f.s.heroY, 0) << "start " << c.startY << ", jump tick " << t;
      if (f.s.heroState == HeroState::OnFoot) landedIn = t;
    }
    EXPECT_EQ(landedIn, c.landsIn) << "start " << c.startY;
    EXPECT_EQ(f.s.heroY, c.startY) << "start " << c.startY;
  }
}

TEST(HeroJump, AJumpWithNoFloorTurnsIntoAFallThatKeepsItsStep) {
  for (const int dx : {1, -1}) {
    RoomFixture f;
    bareScene(f);
    f.platform.screen().setPixel(153, 62, 3);  // he takes off from a single pixel
    placeHero(f, 150, 50);
    startJump(f.s, dx);
    // Tick 22 brings him back to the take-off height, but 22 columns away from the single pixel,
    // so he sinks on.
    for (int t = 1; t <= 23; ++t) {
      heroStateStep(f.g);
      ASSERT_EQ(f.s.heroState, HeroState::Jumping) << "dx " << dx << ", jump tick " << t;
    }
    f.s.fallCount = 99;  // whatever a former fall left there
    heroStateStep(f.g);
    EXPECT_EQ(f.s.heroState, HeroState::Falling) << "dx " << dx;
    EXPECT_EQ(f.s.fallCount, 0) << "dx " << dx;
    EXPECT_EQ(f.s.heroDX, dx) << "dx " << dx;
    EXPECT_EQ(f.s.heroX, 150 + 24 * dx) << "dx " << dx;
    // Eleven rows up and thirteen down leave him two below the 50 he started from.
    EXPECT_EQ(f.s.heroY, 52) << "dx " << dx;

    heroStateStep(f.g);
    EXPECT_EQ(f.s.heroX, 150 + 25 * dx) << "dx " << dx << ", the first falling tick";
    EXPECT_EQ(f.s.heroY, 53) << "dx " << dx;
    // The count starts with the first falling tick; the two rows sunk below the take-off height
    // during the jump are not in it.
    EXPECT_EQ(f.s.fallCount, 1) << "dx " << dx;
  }
}

TEST(HeroJump, LandingInTick24IsFollowedByAOnePixelFallAndAStepUp) {
  RoomFixture f;
  bareScene(f);
  f.platform.screen().setPixel(103, 62, 3);
  // Two pixels below the take-off floor, under him only at the end of the jump.
  platformAt(f, 125, 64, 140);
  placeHero(f, 100, 50);
  startJump(f.s, 1);
  for (int t = 1; t <= 23; ++t) {
    heroStateStep(f.g);
    ASSERT_EQ(f.s.heroState, HeroState::Jumping) << "jump tick " << t;
  }
  // He arrives at x 124 with his centre column at 127 and heroY 52, right over the platform's top
  // row 64. One tick earlier his centre was at 126 and row 63 below him was empty.
  heroStateStep(f.g);
  EXPECT_EQ(f.s.heroY, 52);
  EXPECT_EQ(f.s.heroX, 124);
  EXPECT_EQ(f.s.heroState, HeroState::Falling) << "tick 24 turns even a landing into a fall";
  EXPECT_EQ(f.s.heroDX, 0) << "the landing stopped his run";

  EXPECT_EQ(heroStateStep(f.g).kind, TickResult::Kind::Continue);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  EXPECT_EQ(f.s.heroY, 53) << "sunk into the platform's second row";
  EXPECT_EQ(f.s.fallCount, 1);

  // The landing cleared his step, so the walk has to be given a new one by hand.
  f.s.heroDX = 1;
  walkingStep(f.g);
  EXPECT_EQ(f.s.heroX, 125);
  EXPECT_EQ(f.s.heroY, 52) << "the step-up lifts him back onto the top row";
}

TEST(HeroJump, ARunningJumpKeepsGoingAndStopsOnLanding) {
  RoomFixture f;
  f.enter(1);
  f.s.joystickMode = false;
  f.putHero(220, 179);
  f.arrow(platform::keys::kRight);
  f.ticks(3);
  // Three walking ticks from 220. The take-off tick below makes no step, so the jump is counted
  // from 223 as well.
  ASSERT_EQ(f.s.heroX, 223);
  f.key(" ");
  f.tick();
  ASSERT_EQ(f.s.heroState, HeroState::Jumping);
  for (int t = 1; t <= 22; ++t) {
    f.tick();
    EXPECT_EQ(f.s.heroX, 223 + t) << "jump tick " << t;
  }
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  f.ticks(3);
  EXPECT_EQ(f.s.heroX, 245) << "the walk does not resume after a landing";
}

// A running jump at a screen edge turns back as a walk does: Rix never leaves
// the columns 1 to 312.
TEST(HeroJump, AJumpAtAScreenEdgeTurnsBack) {
  struct Case {
    int x;
    int dx;
    int firstX;  // after the first jump tick
  };
  // A jump turns before it steps, so 312 goes straight to 311. A fall from the same column touches
  // 313 first.
  for (const Case c : {Case{312, 1, 311}, Case{1, -1, 2}}) {
    RoomFixture f;
    bareScene(f);
    platformAt(f, 0, 112, 319);
    placeHero(f, c.x, 100);
    startJump(f.s, c.dx);
    heroStateStep(f.g);
    EXPECT_EQ(f.s.heroX, c.firstX) << "from " << c.x;
    EXPECT_EQ(f.s.heroDX, -c.dx) << "from " << c.x;
    for (int t = 2; t <= 22; ++t) {
      heroStateStep(f.g);
      EXPECT_EQ(f.s.heroX, c.x - t * c.dx) << "from " << c.x << ", jump tick " << t;
    }
    EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "from " << c.x;
    EXPECT_EQ(f.s.heroY, 100) << "from " << c.x;
  }
}

TEST(HeroJump, KeysPressedInTheAirAreLostAndEscIsIgnored) {
  for (const bool joystick : {false, true}) {
    RoomFixture f;
    f.enter(1);
    f.platform.enableButtons();
    f.s.joystickMode = joystick;
    f.putHero(250, 179);
    if (joystick) {
      f.stick(60, 60, true);
    } else {
      f.key(" ");
    }
    f.tick();
    ASSERT_EQ(f.s.heroState, HeroState::Jumping) << "joystick " << joystick;
    // The button is let go and the stick left at rest, so that after landing neither a new jump
    // nor a walk can hide a key that was kept.
    f.stick(60, 60, false);
    for (int t = 1; t <= 22; ++t) {
      if (t == 3) f.key(std::string(1, platform::keys::kEsc));
      if (t == 6) f.arrow(platform::keys::kRight);
      EXPECT_EQ(f.tick().kind, TickResult::Kind::Continue)
          << "joystick " << joystick << ", jump tick " << t;
    }
    EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "joystick " << joystick;
    // Esc on foot would leave the room, so a key still waiting here would take effect after the
    // landing.
    EXPECT_EQ(f.platform.input().keys.size(), 0u) << "joystick " << joystick;
    f.ticks(4);
    EXPECT_EQ(f.s.heroX, 250) << "joystick " << joystick << ": the Right arrow was lost";
  }
}

}  // namespace
}  // namespace engine
