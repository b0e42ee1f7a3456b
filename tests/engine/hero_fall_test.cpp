/*
 * Steps a falling Rix directly through heroStateStep on a cleared screen, so that the lines a test
 * draws are all he can land on. The helper sets his whole falling state and draws him, then the
 * test adds a floor or leaves the room open. Each step moves him down one row, and the checks
 * cover both the state and the pixels, since his picture has to follow his position.
 */
#include <gtest/gtest.h>

#include "engine/hero_sprite.h"
#include "engine/hero_step.h"
#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;

// Rix falling alone on a black screen from (x, y); the test draws the rest.
void bareFall(RoomFixture& f, int x, int y, int dx, int dy) {
  f.platform.screen().clear();
  f.s.room = 6;
  f.s.joystickMode = false;
  f.s.heroX = x;
  f.s.heroY = y;
  f.s.heroState = HeroState::Falling;
  f.s.fallCount = 0;
  f.s.heroDX = dx;
  f.s.heroDY = dy;
  // Drawn last, because the picture goes where heroX and heroY say he is.
  xorHero(f.g);
}

bool heroShownAt(RoomFixture& f, int x, int y) {
  // The top of his head, and the empty corners beside it.
  return f.pixel(x + 3, y) == 3 && f.pixel(x, y) == 0 && f.pixel(x + 6, y) == 0;
}

bool screenBlank(RoomFixture& f) {
  // Works only on a bare screen: with any floor or room drawn it would return false even after he
  // is erased.
  for (const auto p : f.platform.screen().pixels()) {
    if (p != 0) return false;
  }
  return true;
}

TEST(HeroFall, TwentySevenPixelsAreSurvivedAndTwentyEightKill) {
  struct Case {
    int drop;
    TickResult::Kind result;
  };
  for (const Case c : {Case{27, TickResult::Kind::Continue}, Case{28, TickResult::Kind::Death},
                       Case{5, TickResult::Kind::Continue}, Case{40, TickResult::Kind::Death}}) {
    RoomFixture f;
    bareFall(f, 100, 40, 0, 0);
    // He stands with heroY 12 rows above a platform's top. A drop of 27 puts the floor at row 79
    // and lands him at heroY 67.
    const int floor = 40 + 12 + c.drop;
    f.platform.screen().line(0, floor, 319, floor, 3);
    TickResult r;
    for (int t = 1; t <= c.drop; ++t) {
      // Checked before each step, so that he must land in exactly the tick numbered by the drop
      // and not earlier.
      ASSERT_EQ(f.s.heroState, HeroState::Falling) << "drop " << c.drop << ", tick " << t;
      r = heroStateStep(f.g);
      if (t < c.drop) {
        ASSERT_EQ(r.kind, TickResult::Kind::Continue) << "drop " << c.drop << ", tick " << t;
      }
    }
    EXPECT_EQ(r.kind, c.result) << "drop " << c.drop;
    if (r.kind == TickResult::Kind::Death) {
      EXPECT_EQ(r.cause, DeathCause::Fall) << "drop " << c.drop;
    }
    EXPECT_EQ(f.s.fallCount, c.drop);
    // A deadly landing still puts him on his feet and draws him; only the returned result tells it
    // from a survived one.
    EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "drop " << c.drop;
    EXPECT_EQ(f.s.heroY, 40 + c.drop) << "drop " << c.drop;
    EXPECT_TRUE(heroShownAt(f, 100, 40 + c.drop)) << "drop " << c.drop << ": drawn where he landed";
  }
}

TEST(HeroFall, FallingOutOfTheRoomIsADropAndLeavesHimErased) {
  // The limit depends on the vertical step the last jump or climb left.
  struct Case {
    int dy;
    int lastShownY;
  };
  for (const Case c : {Case{1, 179}, Case{0, 180}, Case{-1, 181}}) {
    RoomFixture f;
    bareFall(f, 100, 150, 0, c.dy);
    TickResult r;
    int t = 0;
    // The loop is entered only because a default TickResult has the kind Continue.
    while (r.kind == TickResult::Kind::Continue && t < 100) {
      ++t;
      r = heroStateStep(f.g);
      if (r.kind == TickResult::Kind::Continue) {
        ASSERT_TRUE(heroShownAt(f, 100, f.s.heroY)) << "dy " << c.dy << ", tick " << t;
      }
    }
    EXPECT_EQ(r.kind, TickResult::Kind::Death) << "dy " << c.dy;
    EXPECT_EQ(r.cause, DeathCause::Drop) << "dy " << c.dy;
    // The last shown row is 180 minus dy. With dy 1 that is 179, so 29 steps show him at 151 to
    // 179 and step 30 is the drop.
    EXPECT_EQ(t, c.lastShownY + 1 - 150) << "dy " << c.dy << ": ticks until the drop";
    EXPECT_TRUE(screenBlank(f)) << "dy " << c.dy;
  }
}

TEST(HeroFall, TheEdgeTestLooksAheadSoHeTouchesTheBorderColumnForOneTick) {
  struct Case {
    int x;
    int dx;
    int border;
  };
  // From 312 the first step still reaches 313 and reverses heroDX, and the second returns to 312.
  // The left side mirrors this: 1, 0, 1.
  for (const Case c : {Case{312, 1, 313}, Case{1, -1, 0}}) {
    RoomFixture f;
    bareFall(f, c.x, 50, c.dx, 0);
    heroStateStep(f.g);
    EXPECT_EQ(f.s.heroX, c.border) << "from " << c.x;
    EXPECT_EQ(f.s.heroDX, -c.dx) << "from " << c.x;
    EXPECT_TRUE(heroShownAt(f, c.border, 51)) << "from " << c.x;
    heroStateStep(f.g);
    EXPECT_EQ(f.s.heroX, c.x) << "from " << c.x;
  }
}

TEST(HeroFall, AFallKeepsTheStepOnLandingAndALostKeyIsLost) {
  RoomFixture f;
  bareFall(f, 100, 50, 1, 0);
  // Row 65 is 12 below heroY 53, so the third step from 50 lands.
  f.platform.screen().line(0, 65, 319, 65, 3);
  f.key(platform::keys::extended(platform::keys::kLeft));
  heroStateStep(f.g);
  heroStateStep(f.g);
  // The Left key is taken out while he is still in the air, yet he goes on to the right, 100 to
  // 103.
  EXPECT_EQ(f.platform.input().keys.size(), 0u);
  heroStateStep(f.g);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  EXPECT_EQ(f.s.heroX, 103);
  EXPECT_EQ(f.s.heroDX, 1) << "a fall that lands leaves his step as it was";
}

}  // namespace
}  // namespace engine
