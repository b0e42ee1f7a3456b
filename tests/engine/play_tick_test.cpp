/*
 * Plays single ticks of the game in a freshly entered room and checks how the tick ends and what
 * it leaves in the state, on the screen and in the sound log. A test builds a QuietRoom, may then
 * overwrite oxygen, Rix's place or a robot's place so that the event is due, and calls tick(). The
 * overwriting has to follow the entry, which puts Rix at the room's own start. robotTurn shows the
 * order of work inside a tick: if it has not changed, the tick was over before the robots' step.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/play_tick.h"
#include "room_fixture.h"
#include "tests/support/screen_text.h"

namespace engine_test {

using namespace engine;
namespace {

using Kind = TickResult::Kind;

// A room with Rix under keyboard control, so that no input means he stands.
struct QuietRoom : RoomFixture {
  explicit QuietRoom(int room, bool soundOn = true) {
    s.joystickMode = false;
    s.soundOn = soundOn;
    enter(room);
  }
};

class OxygenCount : public ::testing::TestWithParam<bool> {};

TEST_P(OxygenCount, WarnsAtTick2500OnlyWithSoundAndRunsOutAt3000Anyway) {
  const bool soundOn = GetParam();
  QuietRoom f(1, soundOn);
  constexpr int kWarningG = 784;              // G of octave 3
  f.platform.sound().playTune("MBT200O3MN");  // the state the title tune leaves
  // The tick adds one before it compares, so from 2498 the first tick is 2499 and stays silent,
  // and the second reaches 2500 and warns.
  f.s.oxygen = 2498;
  ASSERT_EQ(f.tick().kind, Kind::Continue);
  EXPECT_EQ(f.sound.tonesAt(kWarningG), 0) << "tick 2499";
  ASSERT_EQ(f.tick().kind, Kind::Continue);
  EXPECT_EQ(f.s.oxygen, 2500);
  EXPECT_EQ(f.sound.tonesAt(kWarningG), soundOn ? 4 : 0) << "tick 2500, sound " << soundOn;
  // At tempo 200 an eighth note is 87 units: 76 sounding and 10 of silence.
  for (const auto& call : f.sound.calls) {
    // Stops carry no note to check. Among the rest, the frequency tells a sounding G from the
    // silence after it.
    if (call.stop) continue;
    EXPECT_EQ(call.entry.units, call.entry.frequency == kWarningG ? 76 : 10)
        << call.entry.frequency;
  }
  if (!soundOn) {
    EXPECT_TRUE(f.sound.calls.empty()) << "no warning of any kind";
  }
  ASSERT_EQ(f.tick().kind, Kind::Continue);
  // The sound log keeps growing over the ticks, so an unchanged count of 4 means that tick 2501
  // added no tone.
  EXPECT_EQ(f.sound.tonesAt(kWarningG), soundOn ? 4 : 0) << "tick 2501 warns no more";

  f.s.oxygen = 2998;
  ASSERT_EQ(f.tick().kind, Kind::Continue) << "tick 2999";
  // Taken after tick 2999, which may still move a robot, so that the comparison below covers tick
  // 3000 alone.
  const int turn = f.s.robotTurn;
  const TickResult out = f.tick();
  EXPECT_EQ(out.kind, Kind::Death) << "tick 3000";
  EXPECT_EQ(out.cause, DeathCause::Oxygen);
  EXPECT_EQ(f.s.oxygen, 3000);
  EXPECT_EQ(f.s.robotTurn, turn) << "the tick ends before any robot moves";
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, OxygenCount, ::testing::Bool());

// Key 1 of room 1 lies at (40,28) on the platform (30,40,108).
constexpr int kKeyX = 40;
// Rix's picture fills 12 rows: at y 28 his feet are on row 39, just above the platform's row 40.
constexpr int kKeyY = 28;

struct KeyCase {
  int dx;               // Rix's x minus the key's
  bool floorUnderFoot;  // false: the pixel under his centre column is taken away
  bool taken;
};

// Short names for the cases in test listings.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << "dx=" << c.dx << " floorUnderFoot=" << c.floorUnderFoot << " taken=" << c.taken;
}

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, TakesTheKeyOnlyWhenRixStandsExactlyOnIt) {
  const KeyCase& c = GetParam();
  QuietRoom f(1);
  if (!c.floorUnderFoot) f.platform.screen().setPixel(kKeyX + c.dx + 3, kKeyY + 12, 0);
  f.putHero(kKeyX + c.dx, kKeyY);

  ASSERT_EQ(f.tick().kind, Kind::Continue) << "dx " << c.dx;
  EXPECT_EQ(f.s.keysTaken, c.taken ? 1 : 0) << "dx " << c.dx << " floor " << c.floorUnderFoot;
  EXPECT_EQ(f.s.score, c.taken ? 250 : 0) << "dx " << c.dx;
  if (c.floorUnderFoot) {
    EXPECT_EQ(f.s.heroState, HeroState::OnFoot) << "dx " << c.dx;
    // One pixel off, the key's foot pixel still shows between Rix's feet.
    if (c.dx >= -1 && c.dx <= 1) {
      // Taking the key clears its foot pixel to 0, while a key left lying keeps it at 1. Two
      // pixels off, this pixel is not checked.
      EXPECT_EQ(f.pixel(kKeyX + 3, kKeyY + 11), c.taken ? 0 : 1) << "dx " << c.dx;
    }
  } else {
    // He fell a pixel into the platform, the tick's state step of a fall.
    EXPECT_EQ(f.s.heroY, kKeyY + 1) << "dx " << c.dx;
  }
  // The five cells hold a space, the number and blanks up to the end, so a score of 0 reads as a
  // space, the digit and three spaces.
  const std::string score = testing_support::cellText(f.platform.screen(), 25, 32, 5);
  EXPECT_EQ(score, c.taken ? " 250 " : " 0   ") << "dx " << c.dx;
}

// The last case has the exact position but no floor: Rix falls in that tick, and the key stays.
INSTANTIATE_TEST_SUITE_P(Positions, KeyTest,
                         ::testing::Values(KeyCase{0, true, true}, KeyCase{-1, true, false},
                                           KeyCase{1, true, false}, KeyCase{-2, true, false},
                                           KeyCase{2, true, false}, KeyCase{0, false, false}));

// Room 1's short platform (150,180,167) ends above the lower one (165,186,185):
// a walk off its right end drops Rix 6 pixels.
TEST(PlayTick, WalkingOffALedgeStartsAFreshFallStraightDown) {
  QuietRoom f(1);
  // His centre column is 165 + 3 = 168, one past the platform's end at 167. The lower platform at
  // row 186 stops him at y 186 - 12 = 174.
  f.putHero(165, 168);
  f.s.heroDX = 1;      // he was walking right
  // Without a fresh start the count would read 28 after the first tick instead of 1.
  f.s.fallCount = 27;  // what an earlier, survived fall left behind
  ASSERT_EQ(f.tick().kind, Kind::Continue);
  EXPECT_EQ(f.s.heroState, HeroState::Falling);
  EXPECT_EQ(f.s.heroDX, 0) << "the walk stops at the edge";
  EXPECT_EQ(f.s.heroX, 165);
  EXPECT_EQ(f.s.heroY, 169);
  EXPECT_EQ(f.s.fallCount, 1) << "the count starts again with this fall";

  // The limit of ten ticks ends the loop even if he never lands; the check after it then fails.
  for (int t = 2; t <= 10 && f.s.heroState == HeroState::Falling; ++t) {
    ASSERT_EQ(f.tick().kind, Kind::Continue) << "tick " << t << " fallCount " << f.s.fallCount;
  }
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  EXPECT_EQ(f.s.heroX, 165);
  EXPECT_EQ(f.s.heroY, 174);
  EXPECT_EQ(f.s.fallCount, 6);
}

struct TouchCase {
  int robot;
  int dx;  // robot x minus Rix's
  int dy;  // robot y minus Rix's
  bool touches;
};

void PrintTo(const TouchCase& c, std::ostream* out) {
  *out << "robot=" << c.robot << " dx=" << c.dx << " dy=" << c.dy << " touches=" << c.touches;
}

class RobotTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(RobotTouch, KillsWithinThreeAcrossAndSevenUpOrDown) {
  const TouchCase& c = GetParam();
  QuietRoom f(1);
  f.putHero(150, 179);
  auto& screen = f.platform.screen();
  const int r = c.robot;
  // Xor drawing erases a picture when it is placed a second time. The robot is wiped at its old
  // place before its coordinates change and drawn again at the new one, so that screen and state
  // agree.
  screen.place(f.s.robotX[r], f.s.robotY[r], f.sprites.robotBlock, platform::PlaceMode::Xor);
  f.s.robotX[r] = 150 + c.dx;
  f.s.robotY[r] = 179 + c.dy;
  screen.place(f.s.robotX[r], f.s.robotY[r], f.sprites.robotBlock, platform::PlaceMode::Xor);

  const TickResult out = f.tick();
  if (c.touches) {
    EXPECT_EQ(out.kind, Kind::Death) << "robot " << r << " dx " << c.dx << " dy " << c.dy;
    EXPECT_EQ(out.cause, DeathCause::Robot);
    EXPECT_EQ(f.s.robotTurn, 0) << "no robot moves in that tick";
  } else {
    EXPECT_EQ(out.kind, Kind::Continue) << "robot " << r << " dx " << c.dx << " dy " << c.dy;
  }
}

// The cases sit on both sides of each bound: 3 touches and 4 does not, 7 touches and 8 does not.
// Both distances must be within bounds at once, as robot 2 shows with (3,-7) against (4,-7).
INSTANTIATE_TEST_SUITE_P(Bounds, RobotTouch,
                         ::testing::Values(TouchCase{1, 3, 0, true}, TouchCase{1, -3, 0, true},
                                           TouchCase{1, 4, 0, false}, TouchCase{1, -4, 0, false},
                                           TouchCase{1, 0, 7, true}, TouchCase{1, 0, -7, true},
                                           TouchCase{1, 0, 8, false}, TouchCase{1, 0, -8, false},
                                           TouchCase{2, 3, -7, true}, TouchCase{2, 4, -7, false},
                                           TouchCase{3, -3, 7, true}, TouchCase{3, -3, 8, false},
                                           TouchCase{3, 0, 0, true}));

TEST(PlayTick, TheHiddenExitEndsTheTickBeforeTheRobotsMove) {
  QuietRoom f(1);
  f.putHero(310, 148);
  const TickResult out = f.tick();
  EXPECT_EQ(out.kind, Kind::HiddenExit);
  // The tick itself sets the new room number, but robot 1 still has its x from room 1: entering
  // room 6 is a separate step.
  EXPECT_EQ(f.s.room, 6);
  EXPECT_EQ(f.s.robotTurn, 0);
  EXPECT_EQ(f.s.robotX[1], 150);
}

TEST(PlayTick, RoomFourCreditSurpriseSkipsTheRobots) {
  QuietRoom f(4);
  f.putHero(68, 52);
  f.arrow(platform::keys::kDown);
  // The result is Continue, as in an ordinary tick, so only the typed code and the unmoved robots
  // show that the surprise ran.
  ASSERT_EQ(f.tick().kind, Kind::Continue);
  EXPECT_EQ(f.s.typedCode, "A-DDM") << "the surprise ran";
  EXPECT_EQ(f.s.robotTurn, 0) << "no robot moved";
  EXPECT_EQ(f.s.robotX[1], 183);
  EXPECT_EQ(f.s.heroState, HeroState::Climbing);
}

TEST(PlayTick, InTheSpecialRoomTheRobotsMoveEveryTick) {
  QuietRoom f(6);
  for (int n = 1; n <= 6; ++n) {
    ASSERT_EQ(f.tick().kind, Kind::Continue) << "tick " << n;
    // One robot has its turn in each tick, in the order 1, 2, 3 and then 1 again: tick 4 gives (4
    // - 1) % 3 + 1 = 1. Six ticks make two full rounds.
    EXPECT_EQ(f.s.robotTurn, (n - 1) % 3 + 1) << "tick " << n;
  }
}

}  // namespace
}  // namespace engine_test
