#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "content/tables.h"
#include "engine/room_clear.h"
#include "engine/room_entry.h"
#include "room_fixture.h"
#include "tests/support/screen_text.h"

namespace engine_test {

using namespace engine;
namespace {

using Kind = TickResult::Kind;

struct KeyRoom : RoomFixture {
  KeyRoom(int room, bool soundOn) {
    s.joystickMode = false;
    s.soundOn = soundOn;
    enter(room);
  }
  std::string cells(int row, int column, int count) {
    return testing_support::cellText(platform.screen(), row, column, count);
  }
  // Puts Rix on key k and plays the tick that finds it.
  TickResult takeKey(int k) {
    const content::Position key = content::keyPosition(s.room, k);
    putHero(key.x, key.y);
    return tick();
  }
};

// The bonus line as the box shows it: four spaces, the number in four
// places, four spaces.
std::string bonusLine(long value) {
  std::string number = std::to_string(value);
  if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
  return "    " + number + "    ";
}

TEST(Keys, FourKeysScore250EachAndTheBoxShowsTheSumWithTheBonus) {
  KeyRoom f(1, true);
  const char* statusScores[] = {"Score- 250  ", "Score- 500  ", "Score- 750  "};
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(f.takeKey(k).kind, Kind::Continue) << "key " << k;
    EXPECT_EQ(f.s.keysTaken, k);
    EXPECT_EQ(f.s.score, 250 * k);
    EXPECT_EQ(f.cells(25, 26, 12), statusScores[k - 1]) << "key " << k;
    const content::Position key = content::keyPosition(1, k);
    EXPECT_TRUE(f.shows(key.x, key.y, f.sprites.heroBlock)) << "only Rix is left there, key " << k;
  }
  f.s.oxygen = 98;  // the tick of the last key makes it 99
  ASSERT_EQ(f.takeKey(4).kind, Kind::RoomCleared);
  EXPECT_EQ(f.s.keysTaken, 4);
  EXPECT_EQ(f.s.score, 1000 + 2901);
  EXPECT_EQ(f.s.oxygen, 2901) << "the bonus takes the oxygen count's place";
  EXPECT_EQ(f.s.room, 1);

  EXPECT_EQ(f.cells(10, 14, 12), "Bonus Points");
  EXPECT_EQ(f.cells(12, 14, 12), bonusLine(2901));
  EXPECT_EQ(f.cells(14, 14, 12), "Score: 3901 ");
  EXPECT_EQ(f.cells(25, 32, 6), " 1000 ") << "the status line waits for the next room";
  // The box: a white frame around black.
  for (int x : {91, 150, 210}) {
    EXPECT_EQ(f.pixel(x, 65), 3) << x;
    EXPECT_EQ(f.pixel(x, 120), 3) << x;
  }
  for (int y : {65, 90, 120}) {
    EXPECT_EQ(f.pixel(91, y), 3) << y;
    EXPECT_EQ(f.pixel(210, y), 3) << y;
  }
  EXPECT_TRUE(f.blank(92, 66, 118, 6)) << "inside the frame, above the text";
  EXPECT_TRUE(f.blank(92, 112, 118, 8)) << "inside the frame, below the text";
  EXPECT_EQ(f.pixel(90, 90), 0) << "outside the frame";

  const auto taken = f.events("keyTaken");
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_NE(taken[3].find("\"keysTaken\":4,\"score\":1000"), std::string::npos) << taken[3];
  const auto cleared = f.events("roomClear");
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_NE(cleared[0].find("\"room\":1,\"bonus\":2901,\"score\":3901"), std::string::npos)
      << cleared[0];
}

// The bonus box blacks out exactly (91,65)-(210,120) and leaves every pixel
// around it, the row below included, as the room had it.
TEST(Keys, TheBonusBoxCoversExactlyItsRectangle) {
  KeyRoom f(1, false);
  platform::Screen& screen = f.platform.screen();
  screen.filledBox(0, 0, 319, 199, 2);
  f.s.oxygen = 2950;  // a bonus of 50: no count, the shortest box
  roomClear(f.g);
  // Twelve columns from column 14 of text rows 10, 12 and 14 hold its words
  // and numbers.
  auto textRow = [](int y) {
    return (y >= 72 && y < 80) || (y >= 88 && y < 96) || (y >= 104 && y < 112);
  };
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const bool inside = x > 91 && x < 210 && y > 65 && y < 120;
      const bool frame = !inside && x >= 91 && x <= 210 && y >= 65 && y <= 120;
      if (inside && textRow(y) && x >= 104 && x < 200) continue;
      const int want = frame ? 3 : (inside ? 0 : 2);
      ASSERT_EQ(f.pixel(x, y), want) << "pixel (" << x << "," << y << ")";
    }
  }
}

class PickupTune : public ::testing::TestWithParam<bool> {};

TEST_P(PickupTune, PlaysOnlyWithTheSoundOn) {
  const bool soundOn = GetParam();
  KeyRoom f(1, soundOn);
  f.platform.sound().playTune("MBT200O3MN");  // the state the title tune leaves
  ASSERT_EQ(f.takeKey(2).kind, Kind::Continue);
  EXPECT_EQ(f.s.score, 250);
  // C, F and A of octave 3 as 32nd notes, then an eighth-note C of octave 4,
  // each followed by its eighth of silence.
  std::vector<platform::SoundEntry> expected;
  if (soundOn) {
    expected = {{523, 18}, {0, 2}, {699, 18}, {0, 2}, {880, 18}, {0, 2}, {1047, 76}, {0, 10}};
  }
  std::vector<platform::SoundEntry> heard;
  for (const auto& call : f.sound.calls) {
    if (!call.stop) heard.push_back(call.entry);
  }
  ASSERT_EQ(heard.size(), expected.size()) << "sound " << soundOn;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].frequency, expected[i].frequency) << "entry " << i;
    EXPECT_EQ(heard[i].units, expected[i].units) << "entry " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, PickupTune, ::testing::Bool());

struct BonusCase {
  int oxygen;  // ticks spent in the room when the last key is taken
  long bonus;
  bool soundOn;
};

// Short names for the cases in test listings.
void PrintTo(const BonusCase& c, std::ostream* out) {
  *out << "oxygen=" << c.oxygen << " bonus=" << c.bonus << " soundOn=" << c.soundOn;
}

class BonusCount : public ::testing::TestWithParam<BonusCase> {};

// Each figure of the count is cut short by a stop, so the stops show the
// figures one by one and when they came.
TEST_P(BonusCount, CountsUpInHundredsThenShowsTheExactBonus) {
  const BonusCase& c = GetParam();
  KeyRoom f(1, c.soundOn);
  f.s.oxygen = c.oxygen;
  f.s.score = 1000;
  std::vector<std::string> shown;
  std::vector<double> at;
  f.sound.onStop = [&] {
    shown.push_back(f.cells(12, 14, 12));
    at.push_back(f.platform.nowMs());
  };
  const double start = f.platform.nowMs();
  roomClear(f.g);

  std::vector<std::string> expected;
  for (long k = 1; k <= c.bonus / 100; ++k) expected.push_back(bonusLine(k * 100));
  expected.push_back(bonusLine(c.bonus));
  EXPECT_EQ(shown, expected) << "oxygen " << c.oxygen;
  for (std::size_t i = 0; i < at.size(); ++i) {
    EXPECT_DOUBLE_EQ(at[i] - start, 100.0 * static_cast<double>(i)) << "figure " << i + 1;
  }
  EXPECT_EQ(f.sound.tonesAt(200), c.soundOn ? static_cast<int>(expected.size()) : 0);
  for (const auto& call : f.sound.calls) {
    if (call.stop) continue;
    EXPECT_EQ(call.entry.units, 64) << "a blip of two clock ticks, at " << call.t;
  }
  EXPECT_DOUBLE_EQ(f.platform.nowMs() - start, 100.0 * static_cast<double>(c.bonus / 100) + 500)
      << "the pauses are the same with or without sound";
  EXPECT_EQ(f.s.score, 1000 + c.bonus);
  EXPECT_EQ(f.cells(14, 14, 6), "Score:");
}

INSTANTIATE_TEST_SUITE_P(Oxygen, BonusCount,
                         ::testing::Values(BonusCase{99, 2901, true}, BonusCase{99, 2901, false},
                                           BonusCase{1, 2999, true}, BonusCase{2900, 100, true},
                                           BonusCase{2901, 99, true}, BonusCase{2950, 50, false},
                                           BonusCase{2999, 1, true}));

struct NextCase {
  int room;      // the room cleared
  bool showDue;  // after it the escape show comes
  int nextRoom;
};

void PrintTo(const NextCase& c, std::ostream* out) {
  *out << "room=" << c.room << " showDue=" << c.showDue << " nextRoom=" << c.nextRoom;
}

class AfterTheClear : public ::testing::TestWithParam<NextCase> {};

TEST_P(AfterTheClear, TheNextRoomStepFollows) {
  const NextCase& c = GetParam();
  KeyRoom f(1, false);  // room 1 drawn: the cursor stands at list 2
  if (c.room == 6) {
    f.s.room = 6;
    enterRoom(f.g, EntryPath::Special);
  } else if (c.room != 1) {
    f.enter(c.room);
  }
  f.s.keysTaken = content::keyCount(c.room) - 1;
  ASSERT_EQ(f.takeKey(1).kind, Kind::RoomCleared) << "room " << c.room;
  const auto cleared = f.events("roomClear");
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_NE(cleared[0].find("\"room\":" + std::to_string(c.room)), std::string::npos) << cleared[0];

  const EntryResult next = enterRoom(f.g, EntryPath::Next);
  if (c.showDue) {
    EXPECT_EQ(next, EntryResult::ShowDue) << "room " << c.room;
    return;
  }
  ASSERT_EQ(next, EntryResult::InRoom) << "room " << c.room;
  EXPECT_EQ(f.s.room, c.nextRoom);
  const content::Position hero = content::heroStart(c.nextRoom);
  EXPECT_TRUE(f.shows(hero.x, hero.y, f.sprites.heroBlock));
  EXPECT_EQ(f.cells(25, 1, static_cast<int>(content::roomName(c.nextRoom).size())),
            std::string(content::roomName(c.nextRoom)));
}

INSTANTIATE_TEST_SUITE_P(Rooms, AfterTheClear,
                         ::testing::Values(NextCase{1, false, 2}, NextCase{6, false, 2},
                                           NextCase{2, false, 3}, NextCase{5, true, 0}));

}  // namespace
}  // namespace engine_test
