/*
 * Checks the table lookups by rule instead of by list: the regular pattern of the special room's
 * keys, the key count per room, and the empty results for numbers just outside the valid ranges.
 */
#include "content/tables.h"

#include <gtest/gtest.h>

namespace content {
namespace {

TEST(Tables, SpecialRoomKeysStandInTenColumnsOfTwo) {
  ASSERT_EQ(keyCount(kSpecialRoom), 20);
  for (int column = 0; column < 10; ++column) {
    const int x = 102 + 10 * column;
    // Keys are numbered in pairs, the lower one odd and the upper one even: column 3 holds keys 7
    // and 8, both at x 132.
    const Position floorKey = keyPosition(kSpecialRoom, 2 * column + 1);
    const Position platformKey = keyPosition(kSpecialRoom, 2 * column + 2);
    EXPECT_EQ(floorKey.x, x) << "column " << column;
    EXPECT_EQ(floorKey.y, 179) << "column " << column;
    EXPECT_EQ(platformKey.x, x) << "column " << column;
    EXPECT_EQ(platformKey.y, 128) << "column " << column;
  }
}

TEST(Tables, KeyCountsOfEveryRoom) {
  const int counts[kRooms] = {4, 5, 7, 8, 4, 20};
  for (int room = 1; room <= kRooms; ++room) EXPECT_EQ(keyCount(room), counts[room - 1]);
}

// Numbers from outside the tables give empty values instead of reading
// beyond them.
TEST(Tables, OutOfRangeLookupsGiveEmptyValues) {
  struct Case {
    int room, index;
  };
  // {1, 5} and {6, 21} lie one past the last key of their rooms, and {1, 0} one before the first.
  for (Case c : {Case{0, 1}, Case{7, 1}, Case{-3, 1}, Case{1, 0}, Case{1, 5}, Case{6, 21}}) {
    const Position key = keyPosition(c.room, c.index);
    EXPECT_EQ(key.x, 0) << "room " << c.room << " key " << c.index;
    EXPECT_EQ(key.y, 0) << "room " << c.room << " key " << c.index;
  }
  // Each room has three robots, so {1, 4} is the first number past the end.
  for (Case c : {Case{0, 1}, Case{7, 1}, Case{1, 0}, Case{1, 4}}) {
    const Position robot = robotStart(c.room, c.index);
    EXPECT_EQ(robot.x + robot.y, 0) << "room " << c.room << " robot " << c.index;
  }
  EXPECT_EQ(roomName(0), "");
  EXPECT_EQ(roomName(7), "");
  EXPECT_EQ(keyCount(0), 0);
  EXPECT_EQ(spriteString(0), "");
  EXPECT_EQ(spriteString(8), "");
  EXPECT_EQ(heroStart(7).x, 0);
}

}  // namespace
}  // namespace content
