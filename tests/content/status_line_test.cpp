/*
 * Checks the bottom text row as it appears in pixels: the room name, the score and the little
 * figures for spare men. Text is verified by comparing character cells with the font, the figures
 * by reading single pixels. The three parts share row 25 without overlapping: the name has columns
 * 1 to 21, the men 22 to 25, and "Score-" starts at 26.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/status_line.h"
#include "pixel_map.h"
#include "platform/screen.h"

namespace content {
namespace {

using content_test::cellShows;

class StatusLineTest : public ::testing::Test {
 protected:
  StatusLineTest() { screen.enterGraphics(); }
  // Row 25 from column 1 shows `text`.
  void expectRow25(const std::string& text) {
    // Text columns count from 1, so text[0] belongs to column 1. Spaces in the text are checked as
    // blank cells, while columns past its end are not looked at.
    for (std::size_t i = 0; i < text.size(); ++i) {
      EXPECT_TRUE(cellShows(screen, 25, static_cast<int>(i) + 1, text[i]));
    }
  }
  platform::Screen screen;
};

TEST_F(StatusLineTest, NameAndScoreSitInTheirColumns) {
  struct Case {
    int room;
    long score;
    std::string row;
  };
  const Case cases[] = {
      {1, 0, "Station # 1              Score- 0      "},
      {4, 250, "The Invisible Ladders    Score- 250    "},
      {6, 1234567, "The Special room!        Score- 1234567 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room));
    screen.clear();
    writeStatusLine(screen, c.room, c.score);
    expectRow25(c.row);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
  }
}

TEST_F(StatusLineTest, ScoreIsRewrittenFromColumn32) {
  writeStatusLine(screen, 2, 250);
  // Only the number is written by this call; the name and "Score-" expected below must survive
  // from the call before it.
  writeStatusScore(screen, 10500);
  expectRow25("The Slides               Score- 10500 ");
}

TEST_F(StatusLineTest, SpareMenAreTheMenNotInPlayUpToThree) {
  struct Case {
    int lives;
    int men;
  };
  // The expected count is lives - 1 held within 0 to 3: 4 lives give 3 men, 99 still give 3, and
  // -2 gives none.
  for (Case c : {Case{-2, 0}, Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3},
                 Case{5, 3}, Case{99, 3}}) {
    screen.clear();
    drawSpareMen(screen, c.lives);
    // The men's centres are at x 182, 188 and 194. The fourth turn looks at x 200, where no man
    // may appear however many lives there are.
    for (int i = 1; i <= 4; ++i) {
      const int x = 176 + 6 * i;
      const int colour = i <= c.men ? 3 : 0;
      for (int dx = -1; dx <= 1; ++dx) {
        EXPECT_EQ(screen.readPixel(x + dx, 199), colour)
            << "lives " << c.lives << ", man " << i << ", x " << x + dx;
      }
    }
  }
}

// Each man is a head, arms and legs over rows 192..199 around his start
// column; his feet run into the bottom row of the screen.
TEST_F(StatusLineTest, EachSpareManHasHisShape) {
  const char* const man[] = {
      "..3..", ".333.", ".333.", "..3..", "33333", "..3..", "..3..", ".333.",
  };
  drawSpareMen(screen, 4);
  // Centres six apart with figures five wide leave one dark column between neighbours, such as x
  // 185 between the first man (180 to 184) and the second (186 to 190).
  for (int x : {182, 188, 194}) {
    for (int row = 0; row < 8; ++row) {
      for (int dx = -2; dx <= 2; ++dx) {
        EXPECT_EQ(screen.readPixel(x + dx, 192 + row), content_test::mapColour(man[row][dx + 2]))
            << "man at " << x << ", pixel (" << x + dx << "," << 192 + row << ")";
      }
    }
  }
}

// The men stay inside columns 22..25 of the status row.
TEST_F(StatusLineTest, SpareMenStayInTheirCells) {
  drawSpareMen(screen, 4);
  int lit = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (screen.readPixel(x, y) == 0) continue;
      ++lit;
      // Column 22 starts at x 8 * 21 = 168, column 25 ends at 8 * 25 - 1 = 199, and text row 25
      // starts at y 8 * 24 = 192.
      EXPECT_TRUE(x >= 168 && x < 200 && y >= 192) << "(" << x << "," << y << ")";
    }
  }
  // Without this, a call that drew nothing at all would pass the loop above.
  EXPECT_GT(lit, 0);
}

TEST_F(StatusLineTest, FewerMenWipeTheOnesBefore) {
  // The letters fill the men's four cells beforehand; one life means no spare men, so the cells
  // must come out blank.
  screen.locate(25, 22);
  screen.write("XXXX");
  drawSpareMen(screen, 1);
  for (int column = 22; column <= 25; ++column) {
    EXPECT_TRUE(cellShows(screen, 25, column, ' ')) << "column " << column;
  }
  drawSpareMen(screen, 4);
  drawSpareMen(screen, 2);
  // Three men were drawn and then one, so the first stays and the feet of the other two must be
  // gone.
  EXPECT_EQ(screen.readPixel(182, 199), 3);
  EXPECT_EQ(screen.readPixel(188, 199), 0);
  EXPECT_EQ(screen.readPixel(194, 199), 0);
}

}  // namespace
}  // namespace content
