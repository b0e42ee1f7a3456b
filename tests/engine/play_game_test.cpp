#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/tables.h"
#include "engine/play_game.h"
#include "room_fixture.h"

namespace engine_test {

using namespace engine;
namespace {

// A game as the menu starts it: room 0, the first list, men and a level.
struct GameFixture : RoomFixture {
  explicit GameFixture(const std::string& code = "") {
    s.room = 0;
    s.layoutCursor = content::firstLayout();
    s.typedCode = code;
    s.joystickMode = false;
    s.soundOn = false;
  }
  int playLines() const {
    int n = 0;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
      n += line.rfind("{\"scene\":\"play\"", 0) == 0;
    }
    return n;
  }
};

struct StartCase {
  int room;
  const char* code;
};

// Short names for the cases in test listings.
void PrintTo(const StartCase& c, std::ostream* out) {
  *out << "room=" << c.room << " code=" << c.code;
}

class ShowFirst : public ::testing::TestWithParam<StartCase> {};

TEST_P(ShowFirst, EndsAtOnceWhenTheShowIsDue) {
  const StartCase& c = GetParam();
  GameFixture f(c.code);
  f.s.room = c.room;
  EXPECT_EQ(playGame(f.g), GameEnd::ShowDue) << "room " << c.room << " code " << c.code;
  EXPECT_EQ(f.platform.ticksEnded(), 0);
  EXPECT_TRUE(f.events("roomEntry").empty());
}

INSTANTIATE_TEST_SUITE_P(Starts, ShowFirst,
                         ::testing::Values(StartCase{0, "RIX6"}, StartCase{5, ""}));

TEST(PlayGame, EscOnFootLeavesWithoutGameOver) {
  GameFixture f;
  f.s.lives = 3;
  f.key(std::string(1, platform::keys::kEsc));
  EXPECT_EQ(playGame(f.g), GameEnd::Escape);
  EXPECT_EQ(f.events("escape").size(), 1u);
  EXPECT_TRUE(f.events("gameOver").empty());
  EXPECT_TRUE(f.events("death").empty());
  EXPECT_EQ(f.s.lives, 3);
  EXPECT_EQ(f.s.room, 1);
  EXPECT_EQ(f.playLines(), 0) << "the tick that saw Esc does not end on the platform";
}

// The watcher steps in between ticks, as a player's moves would, to bring
// about the room's exits.
TEST(PlayGame, AClearedRoomLeadsToTheNextAndOnlyPlayedTicksAreTraced) {
  GameFixture f;
  f.s.lives = 3;
  bool onKey = false;
  bool escPushed = false;
  f.backend.onTimePasses = [&] {
    if (f.s.room == 1 && !onKey) {
      onKey = true;
      f.s.keysTaken = 3;
      const content::Position key = content::keyPosition(1, 4);
      f.putHero(key.x, key.y);
    } else if (f.s.room == 2 && !escPushed && f.platform.ticksEnded() == 2) {
      escPushed = true;
      f.key(std::string(1, platform::keys::kEsc));
    }
  };
  EXPECT_EQ(playGame(f.g), GameEnd::Escape);
  const auto entries = f.events("roomEntry");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NE(entries[0].find("\"room\":1,\"path\":\"next\""), std::string::npos) << entries[0];
  EXPECT_NE(entries[1].find("\"room\":2,\"path\":\"next\""), std::string::npos) << entries[1];
  EXPECT_EQ(f.events("roomClear").size(), 1u);
  // Room 1: one tick played, then the tick of the key; room 2: one tick, then Esc.
  EXPECT_EQ(f.platform.ticksEnded(), 2);
  EXPECT_EQ(f.playLines(), 2);
  EXPECT_NE(f.trace.str().find("{\"scene\":\"play\",\"tick\":2,\"room\":2,"), std::string::npos)
      << "a play line carries the state";
}

TEST(PlayGame, TheHiddenExitLeadsIntoTheSpecialRoomWithItsOxygenCount) {
  GameFixture f;
  f.s.lives = 2;
  bool onLedge = false;
  int oxygenInSpecialRoom = 0;
  f.backend.onTimePasses = [&] {
    if (f.s.room == 1 && !onLedge && f.platform.ticksEnded() == 5) {
      onLedge = true;
      f.putHero(310, 148);
    } else if (f.s.room == 6 && oxygenInSpecialRoom == 0) {
      oxygenInSpecialRoom = f.s.oxygen;
      f.key(std::string(1, platform::keys::kEsc));
    }
  };
  EXPECT_EQ(playGame(f.g), GameEnd::Escape);
  const auto entries = f.events("roomEntry");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NE(entries[1].find("\"room\":6,\"path\":\"special\""), std::string::npos) << entries[1];
  EXPECT_EQ(f.s.lives, 5);
  // Five ticks in room 1, the sixth found the exit, the seventh ran in the special room.
  EXPECT_EQ(oxygenInSpecialRoom, 7);
}

// The stack pointer, as far as a test can see it.
std::uintptr_t stackHere() {
  volatile char marker = 0;
  return reinterpret_cast<std::uintptr_t>(&marker);
}

// Room 5 by its code, the stick held right: Rix walks off his first
// platform and drops out of the room, life after life.
TEST(PlayGame, AThousandDeathsRunAtOneStackDepth) {
  GameFixture f("RIX5");
  f.s.joystickMode = true;
  f.stick(200, 70);
  constexpr int kMen = 1000;
  f.s.lives = kMen;
  std::uintptr_t lowest = UINTPTR_MAX;
  std::uintptr_t highest = 0;
  f.backend.onTimePasses = [&] {
    const std::uintptr_t sp = stackHere();
    lowest = std::min(lowest, sp);
    highest = std::max(highest, sp);
  };

  EXPECT_EQ(playGame(f.g), GameEnd::GameOver);
  EXPECT_EQ(f.s.lives, 0);
  const auto deaths = f.events("death");
  ASSERT_EQ(deaths.size(), static_cast<std::size_t>(kMen));
  EXPECT_NE(deaths.front().find("\"cause\":\"drop\""), std::string::npos) << deaths.front();
  EXPECT_EQ(f.events("roomEntry").size(), static_cast<std::size_t>(kMen));
  EXPECT_EQ(f.events("gameOver").size(), 1u);
  // A game that nested a call per death would sink by kilobytes per man.
  EXPECT_LT(highest - lowest, 16u * 1024u) << "stack spread over " << kMen << " deaths";
}

}  // namespace
}  // namespace engine_test
