#include <gtest/gtest.h>

#include "room_fixture.h"

namespace engine {
namespace {

using engine_test::RoomFixture;

// Room 5's three bars: the row of the bar, the heroY of a hero standing on
// it, where it starts and where it stops.
struct Bar {
  int GameState::*x;
  int row;
  int heroY;
  int startX;
  int lastX;
};
constexpr std::array<Bar, 3> kBars{{
    {&GameState::mover1X, 23, 11, 86, 152},
    {&GameState::mover2X, 96, 84, 136, 266},
    {&GameState::mover3X, 185, 173, 114, 212},
}};

struct Room5 : RoomFixture {
  Room5() {
    enter(5);
    s.joystickMode = false;
  }
  // The bar's solid top row starts at x, with nothing just left of it.
  bool barDrawnAt(int row, int x) {
    for (int i = 0; i < 15; ++i) {
      if (pixel(x + i, row) != 3) return false;
    }
    return pixel(x - 1, row) == 0 && pixel(x + 15, row) == 0;
  }
};

TEST(Movers, AHeroOnABarIsCarriedTwoPixelsATickUntilTheBarStops) {
  for (std::size_t b = 0; b < kBars.size(); ++b) {
    const Bar& bar = kBars[b];
    for (const int offset : {1, 6, 11}) {
      Room5 f;
      ASSERT_EQ(f.s.*bar.x, bar.startX);
      f.putHero(bar.startX + offset, bar.heroY);
      const int moves = (bar.lastX - bar.startX) / 2;
      for (int t = 1; t <= moves + 5; ++t) {
        ASSERT_EQ(f.tick().kind, TickResult::Kind::Continue) << "bar " << b + 1 << ", tick " << t;
        const int carried = std::min(t, moves) * 2;
        ASSERT_EQ(f.s.*bar.x, bar.startX + carried) << "bar " << b + 1 << ", tick " << t;
        ASSERT_EQ(f.s.heroX, bar.startX + offset + carried) << "bar " << b + 1 << ", tick " << t;
        ASSERT_EQ(f.s.heroY, bar.heroY) << "bar " << b + 1 << ", tick " << t;
        ASSERT_EQ(f.s.heroState, HeroState::OnFoot) << "bar " << b + 1 << ", tick " << t;
      }
      EXPECT_TRUE(f.barDrawnAt(bar.row, bar.lastX)) << "bar " << b + 1;
      EXPECT_FALSE(f.barDrawnAt(bar.row, bar.startX)) << "bar " << b + 1;
    }
  }
}

TEST(Movers, OnlyAHeroWellOnTheBarIsCarried) {
  // Held but not carried on the bar's leftmost pixels; at 12 his centre is
  // past the bar's end and he drops off it.
  for (std::size_t b = 0; b < kBars.size(); ++b) {
    const Bar& bar = kBars[b];
    for (const int offset : {0, 12}) {
      Room5 f;
      f.putHero(bar.startX + offset, bar.heroY);
      f.tick();
      EXPECT_EQ(f.s.*bar.x, bar.startX) << "bar " << b + 1 << ", offset " << offset;
      EXPECT_EQ(f.s.heroX, bar.startX + offset) << "bar " << b + 1 << ", offset " << offset;
      if (offset == 0) {
        EXPECT_TRUE(f.barDrawnAt(bar.row, bar.startX)) << "bar " << b + 1;
      }
    }
  }
}

TEST(Movers, TheCarryAddsToHisOwnWalk) {
  Room5 f;
  f.putHero(90, 11);
  f.arrow(platform::keys::kRight);
  f.tick();
  EXPECT_EQ(f.s.heroX, 93);
  EXPECT_EQ(f.s.mover1X, 88);
  f.arrow(platform::keys::kLeft);
  f.tick();
  EXPECT_EQ(f.s.heroX, 94) << "carried 2 right, walked 1 left";
  EXPECT_EQ(f.s.mover1X, 90);
}

}  // namespace
}  // namespace engine
