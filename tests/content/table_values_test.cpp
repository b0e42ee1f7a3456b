/*
 * Holds a second copy of the starts, key places, names and layout lists, and compares the tables
 * with it entry by entry. Rooms, robots and keys are numbered from 1 in the lookups, while the
 * expected arrays count from 0, hence the "- 1" in their indexes. The layouts arrive through
 * roomLayouts, which cuts the flat item list into rooms and elements, so a misplaced marker in
 * that list shows up here as well as a wrong number. Any deliberate change to a table has to be
 * made here too.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/tables.h"
#include "room_layouts.h"

// Every value of the per-room tables and the layout lists, one by one: a
// start, key or platform one pixel off can leave a room that cannot be
// cleared while still looking right.
namespace content {
namespace {

using content_test::RoomLayout;
using content_test::roomLayouts;

// Gives a position as text such as "(45,179)" for the failure messages below; gtest evaluates the
// streamed message only when a check fails.
std::string at(Position p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

TEST(TableValues, HeroStartsOfEveryRoom) {
  // Entry 0 is room 1. The row that carries a figure lies 12 below its y: room 1's hero at 179
  // stands on the floor line at 191, and room 5's at 170 on the platform at 182.
  const std::array<Position, kRooms> starts{
      {{45, 179}, {213, 179}, {283, 178}, {245, 178}, {25, 170}, {20, 179}}};
  for (int room = 1; room <= kRooms; ++room) {
    const Position want = starts[room - 1];
    const Position got = heroStart(room);
    // Both coordinates go into one check, so a failure prints the whole pair instead of a lone x
    // or y.
    EXPECT_TRUE(got.x == want.x && got.y == want.y)
        << "room " << room << ": " << at(got) << ", wanted " << at(want);
  }
}

TEST(TableValues, RobotStartsOfEveryRoom) {
  // Indexed by room and then by robot: room 2, robot 3 is starts[1][2], which is (255,46). The
  // extra braces open the plain array inside each std::array.
  const std::array<std::array<Position, 3>, kRooms> starts{{
      {{{150, 118}, {230, 73}, {80, 28}}},
      {{{132, 114}, {65, 16}, {255, 46}}},
      {{{94, 55}, {120, 97}, {175, 139}}},
      {{{183, 56}, {117, 97}, {125, 138}}},
      {{{40, 89}, {192, 49}, {290, 162}}},
      {{{150, 179}, {250, 179}, {200, 179}}},
  }};
  for (int room = 1; room <= kRooms; ++room) {
    for (int robot = 1; robot <= 3; ++robot) {
      const Position want = starts[room - 1][robot - 1];
      const Position got = robotStart(room, robot);
      EXPECT_TRUE(got.x == want.x && got.y == want.y)
          << "room " << room << " robot " << robot << ": " << at(got) << ", wanted " << at(want);
    }
  }
}

// The special room's twenty keys have a test of their own.
TEST(TableValues, KeysOfRoomsOneToFive) {
  // Vectors, because the number of keys differs from room to room. A key's y is also 12 above its
  // platform: the first key of room 1, (40,28), stands on the platform {30, 40, 108} listed in
  // kLayouts.
  const std::vector<std::vector<Position>> keys{
      {{40, 28}, {256, 28}, {226, 118}, {44, 118}},
      {{144, 78}, {108, 16}, {34, 47}, {256, 80}, {204, 113}},
      {{312, 113}, {302, 84}, {190, 97}, {118, 97}, {14, 139}, {18, 90}, {56, 29}},
      {{86, 176}, {272, 151}, {244, 97}, {14, 97}, {24, 47}, {300, 56}, {268, 18}, {100, 18}},
      {{200, 151}, {310, 175}, {276, 22}, {50, 49}},
  };
  for (int room = 1; room <= 5; ++room) {
    const auto& want = keys[static_cast<std::size_t>(room - 1)];
    // The loop runs to keyCount but indexes the expected list, so a count that is too high has to
    // end the test before it reads past the end of want.
    ASSERT_EQ(keyCount(room), static_cast<int>(want.size())) << "room " << room;
    for (int k = 1; k <= keyCount(room); ++k) {
      const Position w = want[static_cast<std::size_t>(k - 1)];
      const Position got = keyPosition(room, k);
      EXPECT_TRUE(got.x == w.x && got.y == w.y)
          << "room " << room << " key " << k << ": " << at(got) << ", wanted " << at(w);
    }
  }
}

TEST(TableValues, RoomNames) {
  // In room order, since the name of a room is found at index room - 1.
  const char* names[kRooms] = {"Station # 1",           "The Slides", "The Elevators",
                               "The Invisible Ladders", "The Movers", "The Special room!"};
  for (int room = 1; room <= kRooms; ++room) EXPECT_EQ(roomName(room), names[room - 1]);
}

// clang-format off
const std::vector<RoomLayout> kLayouts{
    {true,
     {{30, 40, 108}, {126, 40, 140}, {158, 40, 177}, {193, 40, 213}, {229, 40, 280},
      {54, 85, 91}, {108, 85, 125}, {140, 85, 158}, {173, 85, 194}, {210, 85, 280},
      {31, 130, 97}, {114, 130, 203}, {221, 130, 249}, {62, 172, 83}, {98, 172, 150},
      {150, 180, 167}, {165, 186, 185}},
     {{69, 41, 72}, {241, 86, 117}, {69, 131, 159}},
     {}},
    {true,
     {{31, 28, 119}, {168, 28, 262}, {240, 58, 296}, {0, 59, 49}, {80, 59, 119},
      {170, 58, 210}, {254, 92, 270}, {130, 90, 160}, {2, 126, 50}, {62, 126, 81},
      {96, 126, 111}, {129, 126, 163}, {179, 125, 196}, {203, 125, 225}, {240, 125, 294},
      {208, 171, 218}, {129, 155, 163}, {96, 155, 113}},
     {{39, 29, 46}, {87, 29, 46}, {195, 29, 45}, {243, 29, 45}, {285, 59, 112}, {7, 60, 113},
      {101, 127, 142}, {183, 126, 178}},
     {{211, 126, 43, 0}, {261, 126, 64, 0}, {261, 59, 31, 0}, {185, 59, 29, -1},
      {102, 60, 28, 1}, {31, 60, 64, 0}, {30, 127, 62, 1}, {101, 156, 33, 0},
      {143, 127, 26, 0}, {143, 91, 33, 0}}},
    {true,
     {{2, 41, 45}, {35, 67, 54}, {52, 41, 68}, {66, 67, 154}, {166, 67, 254}, {266, 67, 279},
      {297, 67, 319}, {302, 96, 319}, {303, 125, 319}, {297, 151, 319}, {12, 151, 25},
      {41, 151, 54}, {66, 151, 154}, {166, 151, 254}, {266, 151, 279}, {266, 109, 279},
      {223, 109, 254}, {166, 109, 210}, {114, 109, 154}, {66, 109, 101}, {15, 102, 25},
      {0, 190, 319}, {2, 94, 15}},
     {{37, 42, 54}, {5, 42, 81}, {309, 68, 83}, {305, 126, 138}},
     {}},
    {false,
     {{0, 30, 38}, {52, 30, 66}, {81, 30, 178}, {198, 30, 297}, {0, 59, 37}, {63, 64, 79},
      {108, 68, 265}, {289, 68, 319}, {9, 109, 35}, {50, 109, 220}, {240, 109, 251},
      {270, 109, 304}, {272, 141, 298}, {308, 141, 319}, {272, 163, 283}, {159, 190, 319},
      {10, 150, 180}, {0, 188, 7}, {19, 188, 54}, {65, 188, 74}, {85, 188, 94}},
     {{7, 31, 46}, {141, 31, 55}, {231, 31, 55}, {141, 69, 96}, {95, 110, 137}, {31, 151, 175},
      {165, 151, 177}, {207, 110, 177}, {285, 110, 128}},
     {}},
    {false,
     {{65, 23, 82}, {174, 24, 190}, {272, 34, 302}, {278, 56, 319}, {253, 61, 264},
      {227, 61, 240}, {174, 61, 210}, {9, 61, 80}, {8, 101, 80}, {64, 139, 80}, {42, 139, 51},
      {8, 139, 23}, {5, 182, 35}, {124, 171, 141}, {156, 171, 176}, {197, 163, 220},
      {163, 133, 178}, {196, 133, 207}, {207, 125, 217}, {216, 105, 225}, {237, 105, 246},
      {237, 184, 251}, {203, 74, 216}, {142, 81, 157}, {283, 96, 297}, {305, 96, 319},
      {306, 151, 319}, {293, 160, 305}, {270, 174, 296}, {293, 187, 319}},
     {{311, 97, 138}, {291, 35, 43}, {239, 106, 171}, {213, 164, 172}, {169, 134, 158},
      {179, 25, 48}, {71, 24, 48}, {69, 102, 126}, {21, 62, 88}, {13, 140, 169}},
     {}},
};
// clang-format on

template <class Element>
void expectElements(int room, const char* what, const std::vector<Element>& got,
                    const std::vector<Element>& want) {
  // A failed ASSERT leaves only this helper, so the caller still goes on to the next kind of
  // element. It also keeps the loop from indexing want beyond its end when got is longer.
  ASSERT_EQ(got.size(), want.size()) << "room " << room << " " << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    // The element's own size sets the number of values, which lets one template serve the three
    // numbers of platforms and ladders and the four of slides. Messages count from 1: "platform 2,
    // value 3" in room 1 is the 140 of {126, 40, 140}.
    for (std::size_t v = 0; v < want[i].size(); ++v) {
      EXPECT_EQ(got[i][v], want[i][v])
          << "room " << room << " " << what << " " << i + 1 << ", value " << v + 1;
    }
  }
}

TEST(TableValues, EveryItemOfTheLayoutLists) {
  const auto rooms = roomLayouts();
  // roomLayouts starts a new room after each "E", so a missing or surplus end marker changes this
  // count. The loop below needs all five entries to exist.
  ASSERT_EQ(rooms.size(), kLayouts.size());
  for (int room = 1; room <= 5; ++room) {
    const RoomLayout& got = rooms[static_cast<std::size_t>(room - 1)];
    const RoomLayout& want = kLayouts[static_cast<std::size_t>(room - 1)];
    EXPECT_EQ(got.floor, want.floor) << "room " << room << " floor flag";
    // Elements are matched by their place in the list, so two platforms in swapped order fail even
    // if their numbers are right.
    expectElements(room, "platform", got.platforms, want.platforms);
    // A ladder's top is the row under its platform's top row, and its bottom is 13 above the next
    // platform: {69, 41, 72} hangs from row 40 and leads to row 85.
    expectElements(room, "ladder", got.ladders, want.ladders);
    // The fourth number is the sideways step per row. {185, 59, 29, -1} starts at x 185 on row 59
    // and reaches x 185 - 29 = 156 on row 88.
    expectElements(room, "slide", got.slides, want.slides);
  }
}

}  // namespace
}  // namespace content
