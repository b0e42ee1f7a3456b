#include "content/room_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "content/tables.h"
#include "pixel_map.h"
#include "platform/screen.h"
#include "room_layouts.h"

namespace content {
namespace {

using content_test::DrawnRoom;
using content_test::roomLayouts;

// Ladder (69,41,72) of room 1: eleven frames, rails down to 74, rungs every
// third row from 41 and the bottom rung at 72, then nothing down to the
// platform at 85.
TEST(RoomDrawing, RoomOnesFirstLadderHasElevenFrames) {
  DrawnRoom d(1);
  for (int y = 41; y <= 84; ++y) {
    const bool rails = y <= 74;
    const bool rung = (y <= 74 && (y - 41) % 3 == 0) || y == 72;
    EXPECT_EQ(d.at(69, y), rails ? 1 : 0) << "left rail, y " << y;
    EXPECT_EQ(d.at(75, y), rails ? 1 : 0) << "right rail, y " << y;
    for (int x = 70; x <= 74; ++x) EXPECT_EQ(d.at(x, y), rung ? 1 : 0) << "x " << x << " y " << y;
  }
  // The first rung replaces the second row of the platform it hangs from.
  EXPECT_EQ(d.at(68, 41), 3);
  EXPECT_EQ(d.at(76, 41), 3);
  for (int x = 69; x <= 75; ++x) EXPECT_EQ(d.at(x, 40), 3) << "x " << x;
}

// A platform's second row is one pixel shorter at each end than its top row.
TEST(RoomDrawing, PlatformsAreTwoRowsWithTheLowerOneInset) {
  struct Case {
    int room, x1, y, x2;
  };
  for (Case c :
       {Case{1, 126, 40, 140}, Case{1, 62, 172, 83}, Case{4, 272, 163, 283}, Case{5, 5, 182, 35}}) {
    DrawnRoom d(c.room);
    for (int x = c.x1 - 2; x <= c.x2 + 2; ++x) {
      const bool top = x >= c.x1 && x <= c.x2;
      const bool second = x > c.x1 && x < c.x2;
      EXPECT_EQ(d.at(x, c.y - 1), 0) << "room " << c.room << " above, x " << x;
      EXPECT_EQ(d.at(x, c.y), top ? 3 : 0) << "room " << c.room << " top row, x " << x;
      EXPECT_EQ(d.at(x, c.y + 1), second ? 3 : 0) << "room " << c.room << " second row, x " << x;
      EXPECT_EQ(d.at(x, c.y + 2), 0) << "room " << c.room << " below, x " << x;
    }
  }
}

TEST(RoomDrawing, FloorLineOnlyWhereTheListAsksForIt) {
  struct Case {
    int room;
    int colour;
  };
  // Columns 0..158: room 4's platform at 190 has its second row on 191 further right.
  for (Case c : {Case{1, 3}, Case{2, 3}, Case{3, 3}, Case{4, 0}, Case{5, 0}}) {
    DrawnRoom d(c.room);
    for (int x = 0; x <= 158; ++x) {
      ASSERT_EQ(d.at(x, 191), c.colour) << "room " << c.room << " x " << x;
    }
  }
}

TEST(RoomDrawing, RoomThreeHasAFullWidthPlatformOnItsFloor) {
  DrawnRoom d(3);
  for (int y : {190, 191}) {
    for (int x = 0; x <= 319; ++x) ASSERT_EQ(d.at(x, y), 3) << "x " << x << " y " << y;
  }
}

// The shafts are drawn first, so platforms that cross them stay white.
TEST(RoomDrawing, RoomThreesShaftsAreMagentaBoxes) {
  struct Case {
    int x, y, colour;
  };
  const Case cases[] = {
      {60, 50, 2},  {52, 120, 2},  {68, 120, 2},  {60, 189, 2},  {60, 120, 0},
      {160, 50, 2}, {152, 120, 2}, {168, 120, 2}, {160, 189, 2}, {160, 120, 0},
      {260, 50, 2}, {252, 120, 2}, {268, 120, 2}, {260, 189, 2}, {260, 120, 0},
      {68, 67, 3},  {152, 67, 3},  {168, 67, 3},  {52, 49, 0},   {51, 120, 0},
  };
  DrawnRoom d(3);
  for (const Case& c : cases)
    EXPECT_EQ(d.at(c.x, c.y), c.colour) << "(" << c.x << "," << c.y << ")";
  DrawnRoom other(2);
  EXPECT_EQ(other.at(52, 120), 0) << "shafts belong to room 3 only";
}

TEST(RoomDrawing, RoomFivesMoversStartAtTheirPlaces) {
  DrawnRoom d(5);
  for (auto [x0, y0] : {std::pair{86, 23}, std::pair{136, 96}, std::pair{114, 185}}) {
    for (int dx = -1; dx <= 15; ++dx) {
      const bool onBar = dx >= 0 && dx <= 14;
      EXPECT_EQ(d.at(x0 + dx, y0), onBar ? 3 : 0) << "bar at " << x0 << ", x " << x0 + dx;
      const bool end = dx == 0 || dx == 14;
      EXPECT_EQ(d.at(x0 + dx, y0 + 1), end ? 3 : 0) << "bar at " << x0 << ", x " << x0 + dx;
    }
  }
  DrawnRoom other(4);
  EXPECT_EQ(other.at(90, 23), 0) << "movers belong to room 5 only";
}

// The ramp's upper line steps up one row at x 161, 167, 174, 180, 187, 194
// and 200; the lower line runs one row beneath it.
TEST(RoomDrawing, RoomFivesRampIsTwoLinesThick) {
  const int steps[] = {161, 167, 174, 180, 187, 194, 200};
  DrawnRoom d(5);
  for (int x = 158; x <= 202; ++x) {
    int y = 81;
    for (int s : steps) y -= x >= s;
    for (int row = 70; row <= 86; ++row) {
      const bool on = row == y || row == y + 1;
      EXPECT_EQ(d.at(x, row), on ? 3 : 0) << "x " << x << " row " << row;
    }
  }
}

TEST(RoomDrawing, SlidesAreBandsOfThreeLines) {
  const auto rooms = roomLayouts();
  DrawnRoom d(2);
  int leftward = 0;
  for (auto [x, y, length, direction] : rooms[1].slides) {
    leftward += direction == -1;
    SCOPED_TRACE("slide at " + std::to_string(x) + "," + std::to_string(y));
    for (int c = 0; c <= 4; ++c) {
      EXPECT_EQ(d.at(x + c, y), 2) << "top edge, x " << x + c;
      const int bx = x + length * direction + c;
      EXPECT_EQ(d.at(bx, y + length), 2) << "bottom edge, x " << bx;
    }
    for (int k = 1; k < length; ++k) {
      for (int c = 0; c <= 4; ++c) {
        const int px = x + c + k * direction;
        EXPECT_EQ(d.at(px, y + k), c % 2 == 0 ? 2 : 0) << "x " << px << " y " << y + k;
      }
    }
  }
  EXPECT_EQ(leftward, 1);
}

// Rix standing on a platform above a slide has its top edge right under his
// feet, where the slide rule looks for it.
TEST(RoomDrawing, SlideTopEdgesLieUnderAStandingHero) {
  const auto rooms = roomLayouts();
  DrawnRoom d(2);
  for (auto [x, y, length, direction] : rooms[1].slides) {
    const int heroY = y - 13;
    for (int heroX = x - 3; heroX <= x + 1; ++heroX) {
      EXPECT_EQ(d.at(heroX + 3, heroY + 12), 3) << "hero at " << heroX << "," << heroY;
      EXPECT_EQ(d.at(heroX + 3, heroY + 13), 2) << "hero at " << heroX << "," << heroY;
    }
  }
}

TEST(RoomDrawing, LaddersHangFromPlatformsAndEndAboveTheNext) {
  const auto rooms = roomLayouts();
  for (int room = 1; room <= 5; ++room) {
    DrawnRoom d(room);
    for (auto [x, top, bottom] : rooms[room - 1].ladders) {
      SCOPED_TRACE("room " + std::to_string(room) + " ladder " + std::to_string(x) + "," +
                   std::to_string(top) + "," + std::to_string(bottom));
      EXPECT_EQ(d.at(x + 3, top - 1), 3) << "platform row above the first rung";
      for (int c = 0; c <= 6; ++c) {
        EXPECT_EQ(d.at(x + c, top), 1) << "first rung, x " << x + c;
        EXPECT_EQ(d.at(x + c, bottom), 1) << "bottom rung, x " << x + c;
      }
      // Room 5's ladder at 213 leads down to the third mover's row, which
      // the bar reaches only once it has moved right.
      if (room == 5 && x == 213) continue;
      EXPECT_EQ(d.at(x + 3, bottom + 13), 3) << "platform under the ladder";
    }
  }
}

// Heroes, robots and keys all stand on white: the footing rule reads the
// pixel under their centre column. They stand on a platform's top row, with
// nothing at their feet: a key whose foot pixel lies on the platform's top
// row, one pixel too low, can never be taken.
TEST(RoomDrawing, EveryStartAndKeyStandsOnAPlatform) {
  for (int room = 1; room <= kRooms; ++room) {
    DrawnRoom d(room);
    auto check = [&](Position p, const std::string& what) {
      EXPECT_EQ(d.at(p.x + 3, p.y + 12), 3)
          << "room " << room << " " << what << " at (" << p.x << "," << p.y << ")";
      EXPECT_EQ(d.at(p.x + 3, p.y + 11), 0)
          << "room " << room << " " << what << " at (" << p.x << "," << p.y
          << ") is not on the top row of its platform";
    };
    check(heroStart(room), "hero");
    for (int r = 1; r <= 3; ++r) check(robotStart(room, r), "robot " + std::to_string(r));
    for (int k = 1; k <= keyCount(room); ++k)
      check(keyPosition(room, k), "key " + std::to_string(k));
  }
}

const char* const kSpecialText[] = {
    "   Welcome to the SPECIAL Room !!! This",
    "is a secret coridoor between rooms. You",
    "may get many extra men & points here...",
    "when you first start this program , you",
    "may start on any room by typing the ",
    "Following....",
    "",
    "             RIXn",
    "",
    "   Where n equals the room number.",
    "Then press `P' to start in that room.",
};

TEST(SpecialRoom, TextRowsAreWrittenFromTheTop) {
  DrawnRoom d(6);
  platform::Screen expected;
  expected.enterGraphics();
  for (int row = 1; row <= 11; ++row) {
    expected.locate(row, 1);
    expected.write(kSpecialText[row - 1]);
  }
  for (int y = 0; y < 88; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      ASSERT_EQ(d.at(x, y), expected.readPixel(x, y))
          << "text row " << y / 8 + 1 << " column " << x / 8 + 1 << " pixel (" << x << "," << y
          << ")";
    }
  }
  EXPECT_FALSE(d.screen.cursorVisible());
}

TEST(SpecialRoom, CodeLineShowsRixAndTheRoomLetter) {
  DrawnRoom d(6);
  const std::string code = "RIXn";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(content_test::cellShows(d.screen, 8, 14 + i, code[i]));
  EXPECT_TRUE(content_test::cellShows(d.screen, 8, 13, ' '));
  EXPECT_TRUE(content_test::cellShows(d.screen, 11, 12, '`'));
  EXPECT_TRUE(content_test::cellShows(d.screen, 11, 14, '\''));
}

TEST(SpecialRoom, FloorHasTwoGapsToDropThrough) {
  DrawnRoom d(6);
  for (int x = 0; x <= 319; ++x) {
    const bool gap = (x >= 51 && x <= 59) || (x >= 261 && x <= 269);
    EXPECT_EQ(d.at(x, 191), gap ? 0 : 3) << "x " << x;
    EXPECT_EQ(d.at(x, 140), 3) << "platform, x " << x;
    const bool ladderTop = x >= 157 && x <= 163;
    EXPECT_EQ(d.at(x, 141), ladderTop ? 1 : 3) << "platform second row, x " << x;
  }
}

TEST(SpecialRoom, LadderLeadsFromThePlatformToTheFloor) {
  DrawnRoom d(6);
  for (int y = 141; y <= 190; ++y) {
    const bool rails = y <= 183;
    const bool rung = (rails && (y - 141) % 3 == 0) || y == 178;
    EXPECT_EQ(d.at(157, y), rails ? 1 : 0) << "y " << y;
    EXPECT_EQ(d.at(163, y), rails ? 1 : 0) << "y " << y;
    EXPECT_EQ(d.at(160, y), rung ? 1 : 0) << "y " << y;
  }
}

}  // namespace
}  // namespace content
