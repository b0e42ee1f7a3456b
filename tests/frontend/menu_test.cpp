#include <gtest/gtest.h>

#include <string>

#include "game_run.h"
#include "platform/screen.h"
#include "tests/support/screen_text.h"

namespace frontend_test {
namespace {

using testing_support::cellText;

// The menu lines as the player sees them on the title screen.
std::string soundLine(GameRun& run) {
  return cellText(run.screen(), 21, 10, 21);
}
std::string controlLine(GameRun& run) {
  return cellText(run.screen(), 22, 10, 23);
}

TEST(MenuSwitches, SoundAndControlLinesNameTheCurrentSetting) {
  struct Case {
    const char* keys;  // script lines typed at the title
    const char* sound;
    const char* control;
    bool soundOn;
    bool joystick;
  };
  const Case cases[] = {
      {"", "S   -  Play Sound on ", "C   -  Joystick Control", true, true},
      {"key S\n", "S   -  Play Sound off", "C   -  Joystick Control", false, true},
      {"key S\nkey S\n", "S   -  Play Sound on ", "C   -  Joystick Control", true, true},
      {"key s\n", "S   -  Play Sound off", "C   -  Joystick Control", false, true},
      {"key C\n", "S   -  Play Sound on ", "C   -  Keyboard Control", true, false},
      {"key c\nkey C\n", "S   -  Play Sound on ", "C   -  Joystick Control", true, true},
      {"key S\nkey c\n", "S   -  Play Sound off", "C   -  Keyboard Control", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("keys: ") + c.keys);
    GameRun atMenu(pastInstructions() + c.keys + "frames 3\n");
    EXPECT_EQ(soundLine(atMenu), c.sound);
    EXPECT_EQ(controlLine(atMenu), c.control);
    EXPECT_EQ(cellText(atMenu.screen(), 23, 10, 23), "V   -  View High Scores");
    EXPECT_EQ(cellText(atMenu.screen(), 24, 8, 20), "`esc' -  Exit to DOS");

    // The game started afterwards plays with those settings.
    GameRun played(pastInstructions() + c.keys + "key P\nkey 1\nticks 3\n");
    std::vector<TraceRecord> ticks = played.ticks();
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().flag("soundOn"), c.soundOn);
    EXPECT_EQ(ticks.front().flag("joystickMode"), c.joystick);
  }
}

// How many stops the speaker got after the first title frame.
int stopsAfterTitle(const GameRun& run) {
  int stops = 0;
  for (const SoundRecord::Call& item : run.sound().calls) stops += item.stop ? 1 : 0;
  return stops;
}

TEST(MenuSwitches, OnlyMenuCommandsSilenceTheTitleTune) {
  struct Case {
    const char* keys;
    int stops;
  };
  const Case cases[] = {
      {"key s\n", 1}, {"key C\n", 1},    {"key X\n", 0},
      {"key 7\n", 0}, {"key Left\n", 0}, {"key Down\n", 0},  // NUL "P" is not Play
  };
  for (const Case& c : cases) {
    GameRun run(pastInstructions() + c.keys + "frames 3\n");
    EXPECT_EQ(stopsAfterTitle(run), c.stops) << "keys: " << c.keys;
    // A key that is no command leaves the title walking.
    EXPECT_EQ(run.events("level").size(), 0u) << "keys: " << c.keys;
  }
}

TEST(MenuCommands, PlayAndViewInEitherCaseSilenceTheTuneAndEndTheTitleWalk) {
  struct Case {
    const char* key;
    int row;  // where the screen they lead to shows its first words
    int column;
    const char* words;
  };
  const Case cases[] = {
      {"P", 12, 14, "Level (1-5)?"},
      {"p", 12, 14, "Level (1-5)?"},
      {"V", 5, 14, "High Scores"},
      {"v", 5, 14, "High Scores"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("key ") + c.key);
    GameRun run(pastInstructions(10) + "key " + c.key + "\nwait 2000\n");
    EXPECT_EQ(stopsAfterTitle(run), 1);
    EXPECT_EQ(
        cellText(run.screen(), c.row, c.column, static_cast<int>(std::string(c.words).size())),
        c.words);
    // The frame that polled the key was the walk's last.
    std::vector<TraceRecord> frames = run.frames("title");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().integer("frame"), 10);
  }
}

TEST(RoomStartCode, OnlyRixAndARoomDigitAsTheFirstFourKeysPickTheRoom) {
  struct Case {
    const char* keys;
    int room;
    const char* left;  // what the game still holds of the typed keys
  };
  const Case cases[] = {
      {"type RIX3\n", 3, ""},  // a code is used up
      {"type RIX5\n", 5, ""},
      {"type RIX2\n", 2, ""},
      {"type RIX1\n", 1, ""},
      {"type XRIX3\n", 1, ""},                     // the fifth key empties the code
      {"type RIX3\nkey S\n", 1, ""},               // S empties it
      {"type RIX3\nkey C\n", 1, ""},               // so does C
      {"type rix3\n", 1, "rix3"},                  // upper case only; kept as typed
      {"type RIX0\n", 1, "RIX0"},                  // no room 0
      {"type RIX7\n", 1, "RIX7"},                  // no room 7
      {"type RIX\nkey Left\ntype RIX4\n", 4, ""},  // an arrow counts two keys: RIX+arrow overflows
      {"type XYZWV\ntype RIX4\n", 4, ""},          // after an overflow a fresh code counts
      {"type RI\nkey Left\ntype RIX4\n", 1, "IX4"},  // RI+arrow is four, RIX4 then overflows at R
  };
  for (const Case& c : cases) {
    GameRun run(pastInstructions() + c.keys + "key P\nkey 1\nticks 3\n");
    std::vector<TraceRecord> ticks = run.ticks();
    ASSERT_FALSE(ticks.empty()) << "keys: " << c.keys;
    EXPECT_EQ(ticks.front().integer("room"), c.room) << "keys: " << c.keys;
    EXPECT_EQ(ticks.front().text("typedCode"), c.left) << "keys: " << c.keys;
  }
}

TEST(RoomStartCode, RoomSixRunsTheShowOfTheChosenLevelThenRoomOneALevelUp) {
  struct Case {
    int level;  // the answer to the level question
    int show;
    std::size_t frames;
    // The robots of the level after it: level 6 plays as level 5.
    int speed;
    bool chase;
    bool laser;
    int range;
  };
  const Case cases[] = {
      {2, 2, 100, 1, false, true, 60},
      {3, 3, 150, 2, true, false, 0},
      {5, 5, 168, 2, true, true, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameRun run(pastInstructions() + "type RIX6\nkey P\nkey " + std::to_string(c.level) +
                "\nticks 3\n");
    std::vector<TraceRecord> shows = run.events("show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].integer("show"), c.show);
    EXPECT_EQ(shows[0].integer("level"), c.level);
    EXPECT_EQ(run.frames("show").size(), c.frames);
    std::vector<TraceRecord> ups = run.events("levelUp");
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].integer("level"), c.level + 1);
    EXPECT_EQ(ups[0].integer("lives"), 4);

    // No room was played before the show: the first room entered is room 1.
    std::vector<TraceRecord> entries = run.events("roomEntry");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().integer("room"), 1);
    std::vector<TraceRecord> ticks = run.ticks();
    ASSERT_FALSE(ticks.empty());
    const TraceRecord& t = ticks.front();
    EXPECT_EQ(t.integer("room"), 1);
    EXPECT_EQ(t.integer("level"), c.level + 1);
    EXPECT_EQ(t.integer("lives"), 4);
    EXPECT_EQ(t.integer("robotSpeed"), c.speed);
    EXPECT_EQ(t.flag("robotChase"), c.chase);
    EXPECT_EQ(t.flag("robotLaser"), c.laser);
    EXPECT_EQ(t.integer("laserRange"), c.range);
  }
}

TEST(LevelQuestion, OnlyADigitFromOneToFiveAnswersIt) {
  const char* ignored[] = {"key Esc\n",  "key a\n",  "key L\n",    "key 0\n",
                           "key 6\n",    "key 7\n",  "key 8\n",    "key 9\n",
                           "key Left\n", "key F1\n", "key Enter\n"};
  for (const char* key : ignored) {
    GameRun run(pastInstructions() + "key P\n" + key + "key 4\nticks 2\n");
    std::vector<TraceRecord> levels = run.events("level");
    ASSERT_EQ(levels.size(), 1u) << "key " << key;
    EXPECT_EQ(levels[0].integer("level"), 4) << "key " << key;
    EXPECT_EQ(run.events("exit").size(), 0u) << "key " << key;
  }
}

TEST(LevelQuestion, TheLevelChosenSetsTheRobots) {
  struct Case {
    int level;
    int speed;
    bool chase;
    bool laser;
    int range;
  };
  const Case cases[] = {
      {1, 1, false, false, 0}, {2, 1, true, false, 0}, {3, 1, false, true, 60},
      {4, 2, true, false, 0},  {5, 2, true, true, 80},
  };
  for (const Case& c : cases) {
    GameRun run(pastInstructions() + "key P\nkey " + std::to_string(c.level) + "\nticks 2\n");
    std::vector<TraceRecord> ticks = run.ticks();
    ASSERT_FALSE(ticks.empty()) << "level " << c.level;
    const TraceRecord& t = ticks.front();
    EXPECT_EQ(t.integer("level"), c.level);
    EXPECT_EQ(t.integer("robotSpeed"), c.speed) << "level " << c.level;
    EXPECT_EQ(t.flag("robotChase"), c.chase) << "level " << c.level;
    EXPECT_EQ(t.flag("robotLaser"), c.laser) << "level " << c.level;
    EXPECT_EQ(t.integer("laserRange"), c.range) << "level " << c.level;
    // A new game: three men, no score, the first room.
    EXPECT_EQ(t.integer("lives"), 3);
    EXPECT_EQ(t.integer("score"), 0);
    EXPECT_EQ(t.integer("room"), 1);
  }
}

TEST(LevelQuestion, AsksWithTheHintBelowIt) {
  GameRun run(pastInstructions() + "key P\nwait 100\n");
  EXPECT_EQ(cellText(run.screen(), 12, 14, 12), "Level (1-5)?");
  EXPECT_EQ(cellText(run.screen(), 23, 4, 32), "(Can you find the Special room?)");
  EXPECT_FALSE(run.screen().cursorVisible());
}

TEST(MenuExit, EscLeavesForTheClearedTextScreen) {
  struct Case {
    const char* keys;
  };
  const Case cases[] = {
      {"key Esc\n"},                                          // from the title
      {"key V\nkey Esc\n"},                                   // from the high-score view
      {"key c\nkey P\nkey 1\nticks 30\nkey Esc\nkey Esc\n"},  // after a game left by Esc
  };
  for (const Case& c : cases) {
    GameRun run(pastInstructions() + c.keys);
    ASSERT_EQ(run.end, RunEnd::Exited) << c.keys << run.stallMessage;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.screen().mode(), platform::ScreenMode::Text);
    const platform::Screen& screen = run.screen();
    int nonBlank = 0;
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        const auto cell = screen.textCell(screen.shownPage(), row, col);
        nonBlank += (cell != ' ' && cell != 0) ? 1 : 0;
      }
    EXPECT_EQ(nonBlank, 0) << c.keys;
    ASSERT_FALSE(run.eventNames().empty());
    EXPECT_EQ(run.eventNames().back(), "exit") << c.keys;
  }
}

TEST(MenuView, ShowsTheTableWithTheMenuBelowAndTheTitleWalkIsOver) {
  GameRun run(pastInstructions(5) + "key V\nwait 1000\n");
  const platform::Screen& screen = run.screen();
  EXPECT_EQ(cellText(screen, 5, 14, 11), "High Scores");
  EXPECT_EQ(cellText(screen, 8, 8, 20), "RIX        -   10000");
  EXPECT_EQ(cellText(screen, 12, 8, 20), "RIX        -    2000");
  EXPECT_EQ(cellText(screen, 20, 10, 16), "P   -  Play game");
  EXPECT_EQ(cellText(screen, 24, 8, 20), "`esc' -  Exit to DOS");
  // The box's white frame.
  EXPECT_EQ(screen.readPixel(53, 146), 3);
  EXPECT_EQ(screen.readPixel(258, 198), 3);
  EXPECT_EQ(screen.readPixel(54, 147), 0);

  // No title frame follows the one that polled V.
  std::vector<TraceRecord> frames = run.frames("title");
  ASSERT_FALSE(frames.empty());
  double vAt = -1;
  for (const TraceRecord& poll : run.events("poll"))
    if (poll.text("key") == "V") vAt = poll.number("t");
  ASSERT_GE(vAt, 0) << "V was never polled";
  EXPECT_LE(frames.back().number("t"), vAt + 25.0);
  EXPECT_GE(run.events("menu").size(), 2u);
}

}  // namespace
}  // namespace frontend_test
