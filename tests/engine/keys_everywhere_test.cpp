#include <gtest/gtest.h>

#include "content/tables.h"
#include "room_fixture.h"

namespace engine_test {

using namespace engine;
namespace {

// Two robots start over a key's place (room 3's key 4, the special room's
// key 11) and walk off it long before Rix can get there; they are taken out
// of the room so that only the key lies under him.
void removeRobots(RoomFixture& f) {
  for (int r = 1; r <= 3; ++r) {
    f.platform.screen().place(f.s.robotX[r], f.s.robotY[r], f.sprites.robotBlock,
                              platform::PlaceMode::Xor);
    f.s.robotX[r] = -100;
    f.s.robotY[r] = -100;
  }
}

// Rix standing on any key of any room takes it: every room can be cleared.
TEST(KeysEverywhere, RixTakesEveryKeyOfEveryRoomHeStandsOn) {
  for (int room = 1; room <= content::kRooms; ++room) {
    for (int k = 1; k <= content::keyCount(room); ++k) {
      RoomFixture f;
      f.s.joystickMode = false;
      f.s.soundOn = false;
      f.enter(room);
      removeRobots(f);
      const content::Position key = content::keyPosition(room, k);
      f.putHero(key.x, key.y);
      f.tick();
      EXPECT_EQ(f.s.keysTaken, 1) << "room " << room << " key " << k << " at (" << key.x << ","
                                  << key.y << ")";
      EXPECT_EQ(f.s.score, 250) << "room " << room << " key " << k;
    }
  }
}

}  // namespace
}  // namespace engine_test
