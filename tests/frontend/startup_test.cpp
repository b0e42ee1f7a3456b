/*
 * Plays the start of the game from a short script and checks what is on the screen when the run
 * stops. With no key the run stays on the instructions, which are compared as text cells; one
 * Enter takes it on to the title, which is compared as text and as single pixels. Between the two,
 * the start-up test reads the trace's events to see how the score file was treated.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_run.h"
#include "platform/screen.h"
#include "scores/high_score_file.h"
#include "tests/support/screen_text.h"

namespace frontend_test {
namespace {

using testing_support::cellText;
using testing_support::textRow;

// The run stops at "Press any key to Continue...": no key ever comes.
TEST(InstructionsPage, RowsAsThePlayerSeesThem) {
  GameRun run("");
  const platform::Screen& screen = run.screen();
  // The cell reads below mean something only in text mode, so a wrong mode ends the test here.
  ASSERT_EQ(screen.mode(), platform::ScreenMode::Text);
  EXPECT_EQ(screen.shownPage(), 0);
  EXPECT_FALSE(screen.cursorVisible());

  // 1 blank, 32 line characters, the left end piece, 11 letters of title, the right end piece and
  // 33 line characters make 79 cells; the blank added in the table fills column 80.
  const std::string rule =
      " " + std::string(32, '\xC4') + "\xB4" + "MOPSTER RIX" + "\xC3" + std::string(33, '\xC4');
  struct Row {
    int row;
    int column;
    std::string text;
  };
  const Row rows[] = {
      {1, 1, rule + " "},
      {2, 1, std::string(80, ' ')},
      {3, 1, "   Rix is the Mopster on an automated space station. Unfortunately , The Robots"},
      {9, 1, "the robots such as the slides in room #2."},
      {13, 1, "be profitable. Can you find the special room?"},
      {15, 1, std::string(31, ' ') + "Keyboard Controls "},
      {18, 1, "                             Spacebar  -  Make Rix jump."},
      {20, 1, "                                          one space only."},
      {24, 1, " " + std::string(78, '\xC4') + " "},
      {25, 26, "Press any key to Continue..."},
  };
  for (const Row& r : rows) {
    // The text's own length sets how many cells are read, so row 9 is checked only as far as its
    // entry goes, while row 2 spells out 80 blanks to prove the whole row empty.
    EXPECT_EQ(textRow(screen, r.row, r.column, static_cast<int>(r.text.size())), r.text)
        << "row " << r.row;
  }
  // The credits start rows 22 and 23 of their own; neither reaches column 80.
  const std::string credit1 = textRow(screen, 22, 1, 80);
  const std::string credit2 = textRow(screen, 23, 1, 80);
  // Offsets in the string count from 0 and columns from 1: 22 is column 23, and 61 is column 62. A
  // blank row would give npos and fail here too.
  EXPECT_EQ(credit1.find_first_not_of(' '), 22u);
  EXPECT_EQ(credit1.find_last_not_of(' '), 61u);
  EXPECT_EQ(credit2.find_first_not_of(' '), 25u);
  EXPECT_EQ(credit2.find_last_not_of(' '), 62u);
  EXPECT_NE(credit1.find("Mopster"), std::string::npos);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen.textCell(0, row, 80), ' ') << "row " << row << " reaches column 80";
  }
}

TEST(StartUp, LoadsOrRepairsTheScoresThenBuildsTheTitle) {
  struct Case {
    const char* name;
    std::optional<std::string> hsDat;
    bool repaired;
  };
  // The good file comes from the game's own byte writer, so this case follows the file format if
  // that changes.
  const std::string full = scores::fileBytes(scores::defaultTable());
  const Case cases[] = {
      {"no file", std::nullopt, true},
      {"short file", std::string("ANNA\r\n 500 \r\n\x1a"), true},
      {"full file", full, false},
  };
  for (const Case& c : cases) {
    GameRun run("key Enter\n", c.hsDat);
    std::vector<std::string> names = run.eventNames();
    // The three indexes below need at least this many events.
    ASSERT_GE(names.size(), 3u) << c.name;
    EXPECT_EQ(names[0], "startup") << c.name;
    EXPECT_EQ(names[1], "scoresLoaded") << c.name;
    EXPECT_EQ(names[2], "menu") << c.name;
    EXPECT_EQ(run.events("scoresLoaded")[0].flag("repaired"), c.repaired) << c.name;
    // Where the run began without a file, only the run itself can have made this one.
    EXPECT_TRUE(std::filesystem::exists(run.dir() / "HS.DAT")) << c.name;
  }
}

// The run ends at the first poll of the attract loop: the title as built.
TEST(TitleScreen, SceneWordsAndMenuInTheirDrawingOrder) {
  GameRun run("key Enter\n");
  const platform::Screen& screen = run.screen();
  ASSERT_EQ(screen.mode(), platform::ScreenMode::Graphics);
  // The run may stop before the first title frame is traced or just after it, so 0 and 1 both
  // pass.
  EXPECT_TRUE(run.frames("title").size() <= 1u);
  EXPECT_EQ(cellText(screen, 1, 20, 7), "Mopster");
  EXPECT_EQ(cellText(screen, 2, 20, 5), "  Rix");
  EXPECT_EQ(cellText(screen, 20, 10, 16), "P   -  Play game");
  EXPECT_EQ(cellText(screen, 21, 10, 21), "S   -  Play Sound on ");
  EXPECT_EQ(cellText(screen, 22, 10, 23), "C   -  Joystick Control");
  EXPECT_EQ(cellText(screen, 23, 10, 23), "V   -  View High Scores");
  EXPECT_EQ(cellText(screen, 24, 8, 20), "`esc' -  Exit to DOS");
  EXPECT_FALSE(screen.cursorVisible());

  struct Pixel {
    const char* what;
    int x, y, colour;
  };
  // Where shapes overlap, the colour tells which was drawn last: at x 8 the shaft's 2 covers the
  // floor at y 120, while the floor's own 3 still shows at y 121. Drawing the floor after the
  // shaft would fail the first of these.
  const Pixel pixels[] = {
      {"upper floor", 12, 60, 3},
      {"slide top drawn over the floor's second row", 52, 61, 2},
      {"slide foot", 83, 88, 2},
      {"middle floor left", 130, 90, 3},
      {"middle floor right", 280, 90, 3},
      {"ladder top over the floor", 251, 91, 1},
      {"ladder rail", 257, 100, 1},
      {"ladder foot rung", 254, 112, 1},
      {"bottom floor", 280, 120, 3},
      {"shaft drawn over the bottom floor", 8, 120, 2},
      {"bottom floor's second row", 8, 121, 3},
      {"shaft side", 15, 80, 2},
      {"menu box frame", 53, 146, 3},
      {"menu box top", 150, 146, 3},
      {"above the menu box", 150, 145, 0},
      {"menu box inside", 60, 150, 0},
  };
  for (const Pixel& p : pixels) {
    EXPECT_EQ(screen.readPixel(p.x, p.y), p.colour) << p.what << " (" << p.x << "," << p.y << ")";
  }
  // The figures were drawn and captured in the top-left corner; none of them
  // is left there on the title.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(screen.readPixel(x, y), 0) << "(" << x << "," << y << ")";
}

}  // namespace
}  // namespace frontend_test
