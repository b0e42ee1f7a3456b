/*
 * Checks the cursor that walks through the built-in room lists, a flat run of text items in which
 * each room's list ends with "E". Positioning puts the cursor at the start of a room's list, and
 * drawing a room reads from there and leaves it at the start of the next. Room 6, the special
 * room, uses no list and so must not move it. The remaining tests cover reading past the end,
 * turning items into numbers, and the contents of the five lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/layout_cursor.h"
#include "content/room_drawing.h"
#include "content/sprites.h"
#include "platform/screen.h"
#include "room_layouts.h"

namespace content {
namespace {

class LayoutCursorTest : public ::testing::Test {
 protected:
  LayoutCursorTest() {
    // Graphics mode comes first because the sprites are built using this screen.
    screen.enterGraphics();
    sprites = buildSprites(screen);
  }
  LayoutCursor positioned(int room) {
    // The odd starting item and the leftover code show that positioning ignores where the cursor
    // was and clears the code.
    LayoutCursor c{12345};
    std::string code = "RIX3";
    positionLayoutCursor(c, room, code);
    EXPECT_EQ(code, "") << "room " << room;
    return c;
  }
  std::size_t endsBefore(LayoutCursor c) {
    std::size_t ends = 0;
    // Counts the list ends in front of the cursor. The second bound stops the loop at the last
    // item even if the cursor stands far beyond it.
    for (std::size_t i = 0; i < c.item && i < layoutItemCount(); ++i) ends += layoutItem(i) == "E";
    return ends;
  }
  platform::Screen screen;
  Sprites sprites;
};

TEST_F(LayoutCursorTest, PositioningStandsOnTheFloorFlagOfThatRoomsList) {
  struct Case {
    int room;
    const char* floorFlag;
  };
  for (Case c : {Case{2, "1"}, Case{3, "1"}, Case{4, "0"}, Case{5, "0"}}) {
    LayoutCursor cursor = positioned(c.room);
    // One "E" closes each earlier list, so a cursor placed for room 3 must have two of them before
    // it.
    EXPECT_EQ(endsBefore(cursor), static_cast<std::size_t>(c.room - 1)) << "room " << c.room;
    // Item 0 has nothing before it; the unsigned subtraction below would wrap round to a huge
    // index.
    ASSERT_GT(cursor.item, 0u);
    EXPECT_EQ(layoutItem(cursor.item - 1), "E") << "room " << c.room;
    EXPECT_EQ(layoutItem(cursor.item), c.floorFlag) << "room " << c.room;
    EXPECT_EQ(layoutItem(cursor.item + 1), "P") << "room " << c.room;
  }
}

TEST_F(LayoutCursorTest, PositioningForTheSpecialRoomOnlyResets) {
  // No list belongs to room 6, so the cursor goes back to the first one while the code is still
  // cleared.
  EXPECT_EQ(positioned(6), firstLayout());
}

// Drawing room r from list r leaves the cursor where positioning for room
// r + 1 puts it; after room 5 it stands past the last list.
TEST_F(LayoutCursorTest, DrawingARoomMovesOnToTheNextList) {
  LayoutCursor cursor = firstLayout();
  for (int room = 1; room <= 5; ++room) {
    drawRoom(screen, room, cursor, sprites);
    if (room < 5) {
      EXPECT_EQ(cursor, positioned(room + 1)) << "after drawing room " << room;
    } else {
      EXPECT_EQ(cursor.item, layoutItemCount());
    }
  }
}

TEST_F(LayoutCursorTest, TheSpecialRoomLeavesTheCursorAlone) {
  for (int at : {1, 2, 5}) {
    // Each starting place is tried because drawing room 6 must neither advance the cursor nor
    // reset it.
    LayoutCursor cursor = at == 1 ? firstLayout() : positioned(at);
    const LayoutCursor before = cursor;
    drawRoom(screen, 6, cursor, sprites);
    EXPECT_EQ(cursor, before) << "cursor at list " << at;
  }
}

TEST_F(LayoutCursorTest, RoomTwoAfterTheSpecialRoomIsDrawnFromListTwo) {
  LayoutCursor cursor = firstLayout();
  drawRoom(screen, 1, cursor, sprites);
  drawRoom(screen, 6, cursor, sprites);
  drawRoom(screen, 2, cursor, sprites);
  // Room 2 drawn on its own is the reference; equal pixels show that the detour through room 6
  // changed neither the list used nor the picture.
  content_test::DrawnRoom expected(2);
  EXPECT_TRUE(screen.pixels() == expected.screen.pixels());
}

// Whatever the cursor names, drawing stops and never reads past the lists.
TEST_F(LayoutCursorTest, DrawingFromAnyItemEndsWithinTheLists) {
  const std::size_t n = layoutItemCount();
  // Starting places include the middle of an element and two items beyond the end, so the lists
  // are also read out of step.
  for (std::size_t start = 0; start <= n + 2; ++start) {
    LayoutCursor cursor{start};
    drawRoom(screen, 1, cursor, sprites);
    // From inside the lists the cursor may reach n at most; from beyond them it may not move, as
    // both bounds then equal start.
    EXPECT_LE(cursor.item, std::max(start, n)) << "start " << start;
    EXPECT_GE(cursor.item, start) << "start " << start;
  }
}

TEST_F(LayoutCursorTest, ACursorPastTheListsDrawsAnEmptyRoom) {
  for (std::size_t past : {layoutItemCount(), layoutItemCount() + 40}) {
    // Fills the screen with a non-zero colour first, so a count of zero shows that drawing cleared
    // it even with nothing to read.
    screen.filledBox(0, 0, 319, 199, 3);
    LayoutCursor cursor{past};
    drawRoom(screen, 1, cursor, sprites);
    EXPECT_EQ(cursor.item, past);
    int lit = 0;
    for (auto v : screen.pixels()) lit += v != 0;
    EXPECT_EQ(lit, 0) << "cursor at " << past;
  }
}

TEST(LayoutItems, OutsideTheListsReadAsEmpty) {
  EXPECT_EQ(layoutItem(layoutItemCount()), "");
  // Converting -1 gives the largest index there is, which would wrap to 0 in a bounds check that
  // added one to it.
  EXPECT_EQ(layoutItem(static_cast<std::size_t>(-1)), "");
  LayoutCursor end{layoutItemCount()};
  EXPECT_TRUE(layoutAtEnd(end));
  // Reading at the end gives an empty item and must not advance the cursor.
  EXPECT_EQ(readLayoutItem(end), "");
  EXPECT_EQ(end.item, layoutItemCount());
}

TEST(LayoutItems, NumbersReadFromText) {
  struct Case {
    const char* item;
    int value;
  };
  // The whole item has to be a number that fits: "12x" is not read as 12, and a value too large
  // for an int gives 0 like other text.
  const Case cases[] = {
      {"999", 999}, {"-1", -1}, {"0", 0},   {"319", 319},          {"P", 0},
      {"E", 0},     {"", 0},    {"12x", 0}, {"99999999999999", 0}, {"-", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(layoutNumber(c.item), c.value) << "\"" << c.item << "\"";
}

// The lists as built in: counts of each kind of element, and the first and
// last element of every section.
TEST(LayoutItems, ListsHoldEveryRoomsElements) {
  using P = std::array<int, 3>;
  using S = std::array<int, 4>;
  struct Case {
    bool floor;
    std::size_t platforms, ladders, slides;
    P firstPlatform, lastPlatform, firstLadder, lastLadder;
  };
  const Case cases[] = {
      {true, 17, 3, 0, {30, 40, 108}, {165, 186, 185}, {69, 41, 72}, {69, 131, 159}},
      {true, 18, 8, 10, {31, 28, 119}, {96, 155, 113}, {39, 29, 46}, {183, 126, 178}},
      {true, 23, 4, 0, {2, 41, 45}, {2, 94, 15}, {37, 42, 54}, {305, 126, 138}},
      {false, 21, 9, 0, {0, 30, 38}, {85, 188, 94}, {7, 31, 46}, {285, 110, 128}},
      {false, 30, 10, 0, {65, 23, 82}, {293, 187, 319}, {311, 97, 138}, {13, 140, 169}},
  };
  const auto rooms = content_test::roomLayouts();
  ASSERT_EQ(rooms.size(), 5u);
  for (int r = 0; r < 5; ++r) {
    const Case& c = cases[r];
    const auto& room = rooms[r];
    SCOPED_TRACE("room " + std::to_string(r + 1));
    EXPECT_EQ(room.floor, c.floor);
    // The sizes are asserted first because front and back on an empty vector are undefined.
    ASSERT_EQ(room.platforms.size(), c.platforms);
    ASSERT_EQ(room.ladders.size(), c.ladders);
    ASSERT_EQ(room.slides.size(), c.slides);
    EXPECT_EQ(room.platforms.front(), c.firstPlatform);
    EXPECT_EQ(room.platforms.back(), c.lastPlatform);
    EXPECT_EQ(room.ladders.front(), c.firstLadder);
    EXPECT_EQ(room.ladders.back(), c.lastLadder);
  }
  // Only room 2, at index 1, has slides, so they are checked here and not in the loop, where the
  // other rooms' vectors are empty.
  EXPECT_EQ(rooms[1].slides.front(), (S{211, 126, 43, 0}));
  EXPECT_EQ(rooms[1].slides.back(), (S{143, 91, 33, 0}));
  // The fourth slide is picked out because its last value is -1, where the first and last slides
  // have 0.
  EXPECT_EQ(rooms[1].slides[3], (S{185, 59, 29, -1}));
}

}  // namespace
}  // namespace content
