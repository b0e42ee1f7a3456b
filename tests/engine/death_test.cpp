/*
 * Plays deaths in a room built by the fixture and checks the screen, the clock, the tones, the
 * game state and the logged events. The parameterised suites call showDeathScene alone, once per
 * cause, so a scene's figure, pause and sound are tested apart from the loss of a life. The Death
 * tests call loseMan, which runs the scene, takes a life and clears the room; while it returns
 * true, enterRoom with EntryPath::Again can set the room up again. State is changed after the room
 * is entered and before the death, because entering sets the starting picture and positions.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>
#include <vector>

#include "content/tables.h"
#include "engine/death_scenes.h"
#include "engine/death_sequence.h"
#include "engine/hero_sprite.h"
#include "engine/room_entry.h"
#include "room_fixture.h"
#include "tests/support/screen_text.h"

namespace engine_test {

using namespace engine;
namespace {

using Kind = TickResult::Kind;

struct DeathRoom : RoomFixture {
  // Both settings are in place before enter runs, so the room entry already works under them.
  DeathRoom(int room, bool soundOn) {
    s.joystickMode = false;
    s.soundOn = soundOn;
    enter(room);
  }
};

// What the screen held at the end of each wait of a scene.
struct Snapshot {
  double ms;
  // Held by value, so what is drawn after a wait cannot change the snapshot taken at its end.
  std::array<std::uint8_t, platform::kScreenWidth * platform::kScreenHeight> pixels;
  // Pixels lie row after row, 320 to a row: (100, 179) is index 179 * 320 + 100 = 57380. The
  // caller must keep x within 0 to 319, since a larger x would read from the next row.
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * 320 + x)]; }
};

// Demands an exact match over the block's whole rectangle, its background pixels included, so
// leftovers of another figure under or beside the shape fail it too.
bool snapshotShows(const Snapshot& shot, int x, int y, const platform::BitBlock& block) {
  for (int by = 0; by < block.height; ++by) {
    for (int bx = 0; bx < block.width(); ++bx) {
      if (shot.at(x + bx, y + by) != block.pixel(bx, by)) return false;
    }
  }
  return true;
}

// None is a claim of its own: the hero's cell must be black during the pause, not merely free of a
// known figure.
enum class Figure { Negative, Flat, Cyan, None };

struct SceneCase {
  DeathCause cause;
  int heroX;      // Rix on room 1's floor, heroY 179
  Figure figure;  // what stands in his place during the pause
  int figureX;
  int pauseMs;  // with the sound off
  // Kept apart from figureX because a figure can be shifted without moving the hero. A fall at 312
  // draws at 309 and leaves heroX at 309; running out of oxygen at 312 also draws at 309 but
  // leaves heroX at 312.
  int heroXAfter;
};

// Short names for the cases in test listings.
void PrintTo(const SceneCase& c, std::ostream* out) {
  *out << "cause=" << causeName(c.cause) << " heroX=" << c.heroX;
}

class Scene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(Scene, ShowsItsFigureForItsPauseAndLeavesNothingBehind) {
  const SceneCase& c = GetParam();
  DeathRoom f(1, false);
  f.putHero(c.heroX, 179);
  // Drawing by XOR undoes itself when repeated in the same place, so this call erases the hero
  // that putHero showed.
  if (c.cause == DeathCause::Drop) xorHero(f.g);  // a drop has taken him off already
  std::vector<Snapshot> shots;
  // Runs whenever the clock advances, which is the only chance to see a figure that the scene
  // removes again before it returns.
  f.backend.onTimePasses = [&] {
    shots.push_back({f.platform.nowMs(), f.platform.screen().pixels()});
  };
  const double start = f.platform.nowMs();

  showDeathScene(f.g, c.cause);

  // Exact equality over the whole scene: a further wait before or after the pause would fail here.
  EXPECT_DOUBLE_EQ(f.platform.nowMs() - start, c.pauseMs);
  // Must stop the test when nothing was recorded, because back() on an empty vector is undefined.
  ASSERT_FALSE(shots.empty());
  // The last wait is taken as the pause, so the figure has to stay on the screen until the final
  // stretch of time has passed.
  const Snapshot& pause = shots.back();
  const content::Sprites& sp = f.sprites;
  switch (c.figure) {
    case Figure::Negative:
      EXPECT_TRUE(snapshotShows(pause, c.figureX, 179, sp.negativeHeroBlock));
      break;
    case Figure::Flat:
      EXPECT_TRUE(snapshotShows(pause, c.figureX, 179, sp.flatHeroBlock));
      break;
    case Figure::Cyan:
      EXPECT_TRUE(snapshotShows(pause, c.figureX, 179, sp.cyanHeroBlock));
      break;
    case Figure::None:
      break;
  }
  if (c.figure == Figure::None) {
    for (int y = 179; y < 191; ++y) {
      for (int x = c.heroX; x < c.heroX + 7; ++x) {
        EXPECT_EQ(pause.at(x, y), 0) << x << "," << y;
      }
    }
  }
  // Nine columns are checked unless they would run off the screen: at figureX 312, 312 + 9 = 321
  // is too far, so the width becomes 320 - 312 = 8.
  EXPECT_TRUE(f.blank(c.figureX, 179, c.figureX + 9 <= 320 ? 9 : 320 - c.figureX, 12))
      << "nothing is left where Rix died";
  // The hero's own cell is checked as well, since after a shift it reaches columns that the
  // figure's cell does not.
  EXPECT_TRUE(f.blank(c.heroX, 179, 7, 12));
  EXPECT_EQ(f.s.heroX, c.heroXAfter);
}

// The falls at 309, 310 and 312 pin down the limit: 309 stays as it is, and both larger columns
// are pulled back to 309.
INSTANTIATE_TEST_SUITE_P(
    Causes, Scene,
    ::testing::Values(SceneCase{DeathCause::Robot, 100, Figure::Negative, 100, 1000, 100},
                      SceneCase{DeathCause::Beam, 312, Figure::Negative, 312, 1000, 312},
                      SceneCase{DeathCause::Fall, 200, Figure::Flat, 200, 2500, 200},
                      SceneCase{DeathCause::Fall, 309, Figure::Flat, 309, 2500, 309},
                      SceneCase{DeathCause::Fall, 310, Figure::Flat, 309, 2500, 309},
                      SceneCase{DeathCause::Fall, 312, Figure::Flat, 309, 2500, 309},
                      SceneCase{DeathCause::Oxygen, 100, Figure::Cyan, 100, 2500, 100},
                      SceneCase{DeathCause::Oxygen, 312, Figure::Cyan, 309, 2500, 312},
                      SceneCase{DeathCause::Drop, 100, Figure::None, 100, 2500, 100}));

struct ToneCase {
  DeathCause cause;
  std::vector<platform::SoundEntry> pattern;  // tones heard in this order, 32 units a clock tick
  // Counts whole patterns, not tones: 75 repeats of a two-tone pattern make 150 tones.
  int repeats;                                // how often the pattern comes
};

void PrintTo(const ToneCase& c, std::ostream* out) {
  *out << "cause=" << causeName(c.cause) << " repeats=" << c.repeats;
}

class SceneSound : public ::testing::TestWithParam<ToneCase> {};

// Runs each cause with the sound on and then off in a fresh room, so the silent run cannot inherit
// recorded tones or tune state from the loud one.
TEST_P(SceneSound, SoundsOnlyWithTheSoundOn) {
  const ToneCase& c = GetParam();
  for (bool soundOn : {true, false}) {
    DeathRoom f(1, soundOn);
    f.putHero(100, 179);
    if (c.cause == DeathCause::Drop) xorHero(f.g);
    // Moves the articulation away from Normal first. Otherwise a Normal found after the scene
    // would not prove that the scene had set it.
    f.platform.sound().playTune("ML");
    showDeathScene(f.g, c.cause);
    std::vector<platform::SoundEntry> heard;
    for (const auto& call : f.sound.calls) {
      // Stop calls are left out, so the comparison covers the order and length of tones but not
      // how they are silenced.
      if (!call.stop) heard.push_back(call.entry);
    }
    std::vector<platform::SoundEntry> expected;
    // With the sound off the loop never starts and the expected list stays empty, which makes the
    // size check below a test for silence.
    for (int i = 0; soundOn && i < c.repeats; ++i) {
      expected.insert(expected.end(), c.pattern.begin(), c.pattern.end());
    }
    // The loop below indexes both lists by one counter, so unequal lengths must end the test here.
    ASSERT_EQ(heard.size(), expected.size()) << causeName(c.cause) << " sound " << soundOn;
    for (std::size_t i = 0; i < heard.size(); ++i) {
      EXPECT_EQ(heard[i].frequency, expected[i].frequency) << causeName(c.cause) << " tone " << i;
      EXPECT_EQ(heard[i].units, expected[i].units) << causeName(c.cause) << " tone " << i;
    }
    const bool caught = c.cause == DeathCause::Robot || c.cause == DeathCause::Beam;
    const auto articulation = f.platform.sound().tuneState().articulation;
    EXPECT_EQ(articulation == platform::Articulation::Normal, caught)
        << "a robot's catch gives MN whether sound is on or off: " << soundOn;
  }
}

// A tenth of a clock tick is 3 units, half a tick 16.
INSTANTIATE_TEST_SUITE_P(Causes, SceneSound,
                         ::testing::Values(ToneCase{DeathCause::Robot, {{75, 3}, {85, 3}}, 75},
                                           ToneCase{DeathCause::Beam, {{75, 3}, {85, 3}}, 75},
                                           ToneCase{DeathCause::Fall, {{110, 16}, {40, 32}}, 1},
                                           ToneCase{DeathCause::Oxygen, {}, 0},
                                           ToneCase{DeathCause::Drop, {}, 0}));

TEST(Death, TwoOfFourKeysTakenAllFourComeBackAndTheScoreStays) {
  DeathRoom f(1, false);
  for (int k = 1; k <= 2; ++k) {
    const content::Position key = content::keyPosition(1, k);
    f.putHero(key.x, key.y);
    ASSERT_EQ(f.tick().kind, Kind::Continue) << "key " << k;
  }
  ASSERT_EQ(f.s.keysTaken, 2);
  ASSERT_EQ(f.s.score, 500);
  // A value other than zero, so that the zero expected after the death shows a real reset.
  f.s.oxygen = 1500;

  ASSERT_TRUE(loseMan(f.g, DeathCause::Robot));
  EXPECT_EQ(f.s.lives, 2);
  EXPECT_EQ(f.s.oxygen, 0);
  // Keys 1 and 2 were taken before the death. Checking them too catches a clearing step that would
  // toggle taken keys back onto the screen.
  for (int k = 1; k <= 4; ++k) {
    const content::Position key = content::keyPosition(1, k);
    EXPECT_TRUE(f.blank(key.x, key.y, 7, 12)) << "key " << k << " is gone before the restart";
  }
  for (int r = 1; r <= 3; ++r) {
    EXPECT_TRUE(f.blank(f.s.robotX[r], f.s.robotY[r], 7, 12)) << "robot " << r;
  }

  // loseMan leaves the room without keys and robots; the restart is what draws the keys again and
  // sets keysTaken back to 0.
  ASSERT_EQ(enterRoom(f.g, EntryPath::Again), EntryResult::InRoom);
  for (int k = 1; k <= 4; ++k) {
    const content::Position key = content::keyPosition(1, k);
    EXPECT_TRUE(f.shows(key.x, key.y, f.sprites.keyBlock)) << "key " << k << " is back";
  }
  EXPECT_EQ(f.s.keysTaken, 0);
  EXPECT_EQ(f.s.score, 500);
  const auto deaths = f.events("death");
  ASSERT_EQ(deaths.size(), 1u);
  // Searches for one unbroken piece of text, so cause and lives must stand next to each other in
  // the event, in this order.
  EXPECT_NE(deaths[0].find("\"cause\":\"robot\",\"lives\":2"), std::string::npos) << deaths[0];

  // The keys can be taken and scored again.
  const content::Position key = content::keyPosition(1, 1);
  f.putHero(key.x, key.y);
  ASSERT_EQ(f.tick().kind, Kind::Continue);
  // A key is worth 250 here: two gave 500, the death took nothing away, and key 1 taken a second
  // time makes 750.
  EXPECT_EQ(f.s.score, 750);
}

TEST(Death, AFallAtTheRightEdgeRestartsAtTheRoomsStart) {
  DeathRoom f(1, false);
  f.putHero(312, 179);
  // The fall scene itself moves heroX from 312 to 309, so the restart has to replace the position
  // and not reuse what the scene left.
  ASSERT_TRUE(loseMan(f.g, DeathCause::Fall));
  ASSERT_EQ(enterRoom(f.g, EntryPath::Again), EntryResult::InRoom);
  EXPECT_EQ(f.s.heroX, 45);
  EXPECT_EQ(f.s.heroY, 179);
  EXPECT_TRUE(f.shows(45, 179, f.sprites.heroBlock));
  // Columns 305 to 319 cover both the hero's old place at 312 and the flat figure's place at 309.
  EXPECT_TRUE(f.blank(305, 179, 15, 12));
}

TEST(Death, TheLastManEndsInTheGameOverBoxOverTheRoom) {
  DeathRoom f(1, false);
  f.s.lives = 1;
  f.s.score = 4321;
  const double start = f.platform.nowMs();
  // False means that no man is left; the game over box has already been shown by the time the call
  // returns.
  EXPECT_FALSE(loseMan(f.g, DeathCause::Robot));
  EXPECT_EQ(f.s.lives, 0);
  // The robot scene takes 1000 ms, as in the scene table, and the game over part adds 2500 ms.
  EXPECT_DOUBLE_EQ(f.platform.nowMs() - start, 1000 + 2500);

  // Cells count from 1 and are 8 pixels wide and high, so row 13 covers pixel rows 96 to 103,
  // which is the gap between the two black strips checked below.
  EXPECT_EQ(testing_support::cellText(f.platform.screen(), 13, 17, 9), "GAME OVER");
  for (int x : {120, 160, 204}) {
    EXPECT_EQ(f.pixel(x, 90), 3) << x;
    EXPECT_EQ(f.pixel(x, 108), 3) << x;
  }
  for (int y : {90, 100, 108}) {
    EXPECT_EQ(f.pixel(120, y), 3) << y;
    EXPECT_EQ(f.pixel(204, y), 3) << y;
  }
  // The frame stands at columns 120 and 204, which leaves 121 to 203 inside, 83 columns.
  EXPECT_TRUE(f.blank(121, 91, 83, 5)) << "black inside, above the text";
  EXPECT_TRUE(f.blank(121, 104, 83, 4)) << "black inside, below the text";
  EXPECT_EQ(f.pixel(119, 100), 0);
  EXPECT_EQ(f.pixel(30, 40), 3) << "the room picture stays around the box";
  EXPECT_TRUE(f.blank(45, 179, 7, 12)) << "Rix is gone";
  EXPECT_TRUE(f.blank(40, 28, 7, 12)) << "the keys are gone";

  const auto over = f.events("gameOver");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_NE(over[0].find("\"score\":4321"), std::string::npos) << over[0];
}

TEST(Death, TheLastManInTheSpecialRoomEndsTheGameToo) {
  DeathRoom f(6, false);
  f.s.lives = 1;
  EXPECT_FALSE(loseMan(f.g, DeathCause::Oxygen));
  EXPECT_EQ(testing_support::cellText(f.platform.screen(), 13, 17, 9), "GAME OVER");
  for (int k = 1; k <= 20; ++k) {
    const content::Position key = content::keyPosition(6, k);
    // Looks at one point in the last row of each key's cell and rules out only colour 1, so other
    // parts of the picture may show there.
    EXPECT_NE(f.pixel(key.x + 3, key.y + 11), 1) << "key " << k;
  }
}

// Moves a mover bar as the device does: erase, move, draw.
void moveBar(RoomFixture& f, int& barX, int row, int to) {
  auto& screen = f.platform.screen();
  // barX must still hold the old column here, because XOR erases only when it repeats the drawing
  // in the same place. Changing barX first would leave the old bar standing.
  screen.place(barX, row, f.sprites.barBlock, platform::PlaceMode::Xor);
  barX = to;
  screen.place(barX, row, f.sprites.barBlock, platform::PlaceMode::Xor);
}

TEST(Death, DyingInRoomFivePutsTheBarsBack) {
  // The bars are moved through moveBar so that picture and state agree before the death; setting
  // the columns alone would leave the bars drawn at their starts.
  DeathRoom f(5, false);
  moveBar(f, f.s.mover1X, 23, 140);
  moveBar(f, f.s.mover2X, 96, 180);
  moveBar(f, f.s.mover3X, 185, 200);
  xorHero(f.g);
  ASSERT_TRUE(loseMan(f.g, DeathCause::Drop));
  EXPECT_EQ(f.s.mover1X, 86);
  EXPECT_EQ(f.s.mover2X, 136);
  EXPECT_EQ(f.s.mover3X, 114);
  struct Bar {
    int x;
    int row;
  };
  for (Bar bar : {Bar{86, 23}, Bar{136, 96}, Bar{114, 185}}) {
    EXPECT_TRUE(f.shows(bar.x, bar.row, f.sprites.barBlock))
        << "bar at " << bar.x << "," << bar.row;
  }
  // Each bar was moved more than its 15 columns from its start, 140 against 86 for the first, so
  // the old and new places do not overlap and can be checked separately.
  EXPECT_TRUE(f.blank(140, 23, 15, 2)) << "bar 1 left its last place";
  EXPECT_TRUE(f.blank(180, 96, 15, 2)) << "bar 2 left its last place";
  EXPECT_TRUE(f.blank(200, 185, 15, 2)) << "bar 3 left its last place";
}

TEST(Death, OutsideRoomFiveTheBarPositionsAreLeftAlone) {
  DeathRoom f(1, false);
  // Only the number is changed, as room 1 draws no bar. The black area at bar 1's room 5 start
  // then shows that none was drawn by mistake.
  f.s.mover1X = 140;
  ASSERT_TRUE(loseMan(f.g, DeathCause::Robot));
  EXPECT_EQ(f.s.mover1X, 140);
  EXPECT_TRUE(f.blank(86, 23, 15, 2));
}

}  // namespace
}  // namespace engine_test
