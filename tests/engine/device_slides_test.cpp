#include <gtest/gtest.h>

#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;

struct Room2 : RoomFixture {
  Room2() {
    enter(2);
    s.joystickMode = false;
  }
  // Rix standing on the platform over a slide's top edge at (x, y), his
  // centre column over the edge's second pixel.
  void standOverSlide(int x, int y) { putHero(x - 2, y - 13); }
};

TEST(Slides, TheRowUnderTheTopEdgeTellsWhichWayASlideRuns) {
  // Room 2's slides as (x, y, direction).
  struct Slide {
    int x;
    int y;
    int dx;
  };
  for (const Slide c : {Slide{211, 126, 0}, Slide{261, 126, 0}, Slide{261, 59, 0},
                        Slide{185, 59, -1}, Slide{102, 60, 1}, Slide{31, 60, 0}, Slide{30, 127, 1},
                        Slide{101, 156, 0}, Slide{143, 127, 0}, Slide{143, 91, 0}}) {
    Room2 f;
    f.standOverSlide(c.x, c.y);
    const int x0 = f.s.heroX;
    const int y0 = f.s.heroY;
    ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "slide at " << c.x << "," << c.y;
    EXPECT_EQ(f.s.heroState, HeroState::Sliding) << "slide at " << c.x << "," << c.y;
    EXPECT_EQ(f.s.heroDX, c.dx) << "slide at " << c.x << "," << c.y;
    // The first sliding step is made in the same tick.
    EXPECT_EQ(f.s.heroX, x0 + c.dx) << "slide at " << c.x << "," << c.y;
    EXPECT_EQ(f.s.heroY, y0 + 1) << "slide at " << c.x << "," << c.y;
  }
}

TEST(Slides, ASlideRunsDownToThePlatformBelowAndSetsHimOnHisFeet) {
  // (30,127) runs 62 pixels down to the right onto the floor.
  Room2 f;
  f.standOverSlide(30, 127);
  const int x0 = f.s.heroX;
  const int y0 = f.s.heroY;
  int t = 0;
  do {
    ++t;
    ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "tick " << t;
  } while (f.s.heroState == HeroState::Sliding && t < 100);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  EXPECT_EQ(f.s.heroY, 179) << "on the floor";
  EXPECT_EQ(f.s.heroX - x0, f.s.heroY - y0) << "one pixel right for every pixel down";
  EXPECT_EQ(f.s.fallCount, 0) << "a slide counts no fall";
}

TEST(Slides, AHeroInTheAirPassesOverATopEdge) {
  for (const HeroState state : {HeroState::Jumping, HeroState::Falling}) {
    Room2 f;
    f.standOverSlide(211, 126);
    f.s.heroState = state;
    f.s.jumpTick = 3;
    f.tick();
    EXPECT_EQ(f.s.heroState, state) << "state " << state;
    EXPECT_EQ(f.s.heroX, 209) << "state " << state;
  }
}

TEST(Slides, AnEdgeWhoseDirectionCannotBeReadSlidesAtOnceTheWayHeWalked) {
  // A ledge in the empty space right of the slide at x 211, with a top edge
  // in its lower row and nothing under that.
  for (const int dx : {1, -1}) {
    Room2 f;
    auto& screen = f.platform.screen();
    screen.line(225, 150, 245, 150, 3);
    screen.line(230, 151, 240, 151, 2);
    f.putHero(232, 138);
    f.s.heroDX = dx;
    const auto robotsBefore = f.s.robotX.values;
    ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue);
    EXPECT_EQ(f.s.heroState, HeroState::Sliding) << "dx " << dx;
    EXPECT_EQ(f.s.heroDX, dx) << "dx " << dx;
    EXPECT_EQ(f.s.heroX, 232 + dx) << "dx " << dx;
    EXPECT_EQ(f.s.heroY, 139) << "dx " << dx;
    EXPECT_EQ(f.s.robotX.values, robotsBefore) << "no robot moves in that tick";
  }
}

}  // namespace
}  // namespace engine
