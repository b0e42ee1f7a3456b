/*
 * Checks what writing text does to cells, cursor and pages, in the 80-column text mode and on the
 * 40-column grid of graphics mode. Rows and columns count from 1, and a test usually sets the
 * mode, places the cursor with locate, writes, and reads the row back. The cursor is the state
 * that links successive writes: it decides whether the next string fits on its row, moves to the
 * next one or is dropped at the bottom. Two text pages exist, one written and one shown, and they
 * need not be the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font8x8.h"
#include "platform/screen.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_text.h"

namespace {

using platform::Screen;
using testing_support::pageRow;

// Page 0 is both written and shown here, so the tests that use it need not care about the
// difference.
Screen textScreen() {
  Screen screen;
  screen.enterText(0, 0);
  return screen;
}

// The text of one row from column `from` on, `length` cells long.
std::string cells(const Screen& screen, int row, int from, int length) {
  // Reads the page being written, shown or not. The column must be at least 1, since from - 1
  // would wrap to a huge position and make substr throw.
  return pageRow(screen, screen.writePage(), row).substr(from - 1, length);
}

TEST(NumberFormat, SignDigitsAndOneTrailingSpace) {
  struct Case {
    long value;
    const char* text;
  };
  // A number that is not negative has a space where the minus sign would be, so 250 takes five
  // cells and -5 takes three.
  const Case cases[] = {
      {250, " 250 "},
      {-5, "-5 "},
      {0, " 0 "},
      {10000, " 10000 "},
      {9999999, " 9999999 "},
      {-32768, "-32768 "},
      {2147483647, " 2147483647 "},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::formatNumber(c.value), c.text) << c.value;
}

TEST(TextWriting, NumbersAreWrittenInTheNumberFormat) {
  Screen screen = textScreen();
  screen.locate(3, 32);
  screen.writeNumber(250);
  screen.writeNumber(-5);
  // " 250 " fills columns 32 to 36 and "-5 " columns 37 to 39. The first and last of the ten
  // cells, 31 and 40, were not written.
  EXPECT_EQ(cells(screen, 3, 31, 10), "  250 -5  ");
  EXPECT_EQ(screen.cursorColumn(), 40);
}

TEST(TextWriting, FormattedTemplates) {
  struct Case {
    const char* name;
    const char* templ;
    std::vector<Screen::Item> items;
    std::string expected;
  };
  // A run of # is a number field, right-aligned; a number too wide for it is written whole after a
  // percent sign and lengthens the line. A pair of backslashes with blanks between is a text field
  // that includes both backslashes, so the one used for names is 10 wide and cuts ABCDEFGHIJKLM
  // after J. With one item for two fields, writing stops before the second field and its closing
  // "!" is lost as well.
  const Case cases[] = {
      {"bonus oxygen", "    ####    ", {2900}, "    2900    "},
      {"short number right-aligned", "    ####    ", {7}, "       7    "},
      {"negative number keeps its sign", "    ####    ", {-12}, "     -12    "},
      {"too wide: whole behind a percent sign", "    ####    ", {123456}, "    %123456    "},
      {"name and score", "\\        \\ - #######", {"RIX", 10000}, "RIX        -   10000"},
      {"long name is cut", "\\        \\ - #######", {"ABCDEFGHIJKLM", 5}, "ABCDEFGHIJ -       5"},
      {"empty name", "\\        \\ - #######", {"", 0}, "           -       0"},
      {"two-position text field", "<\\\\>", {"XYZ"}, "<XY>"},
      {"lone backslash is plain", "a\\ b #", {3}, "a\\ b 3"},
      {"fields left without an item end the write", "## and ##!", {42}, "42 and "},
  };
  for (const Case& c : cases) {
    Screen screen = textScreen();
    screen.locate(5, 1);
    // The length of a braced list is fixed in the source, so the items are handed over by count.
    // The table must keep to one or two items per case.
    if (c.items.size() == 1) {
      screen.writeFormatted(c.templ, {c.items[0]});
    } else {
      screen.writeFormatted(c.templ, {c.items[0], c.items[1]});
    }
    // Two cells more than expected are read and must be blank, which shows that nothing was
    // written beyond the end.
    EXPECT_EQ(cells(screen, 5, 1, static_cast<int>(c.expected.size()) + 2), c.expected + "  ")
        << c.name;
    EXPECT_EQ(screen.cursorColumn(), static_cast<int>(c.expected.size()) + 1) << c.name;
  }
}

TEST(TextWriting, FittingRuleMovesAStringThatDoesNotFit) {
  struct Case {
    const char* name;
    bool graphics;
    int column;
    int length;
    int startRow, startColumn;  // where the first character lands
    int endRow, endColumn;      // the cursor afterwards
  };
  // At column 63 of 80 there is room for 18 characters: 17 stay and end at column 80, 18 fill the
  // row and wrap the cursor, 19 move to row 11 as a whole. A string longer than a row runs on from
  // column 1 at once, but from column 40 it first moves down: 100 characters then fill row 11 and
  // 20 cells of row 12.
  const Case cases[] = {
      {"63 characters at column 63", false, 63, 63, 11, 1, 11, 64},
      {"exactly the room left stays", false, 63, 17, 10, 63, 10, 80},
      {"one more than the room moves", false, 63, 19, 11, 1, 11, 20},
      {"filling the row to its end wraps the cursor", false, 63, 18, 10, 63, 11, 1},
      {"longer than a row from column 1 runs on", false, 1, 100, 10, 1, 11, 21},
      {"longer than a row from mid-row starts afresh", false, 40, 100, 11, 1, 12, 21},
      {"graphics grid is 40 wide", true, 30, 12, 11, 1, 11, 13},
      {"graphics: 11 characters fit at column 30", true, 30, 11, 10, 30, 11, 1},
  };
  for (const Case& c : cases) {
    Screen screen;
    if (c.graphics) {
      screen.enterGraphics();
    } else {
      screen.enterText(0, 0);
    }
    screen.locate(10, c.column);
    screen.write(std::string(c.length, 'x'));
    EXPECT_EQ(screen.cursorRow(), c.endRow) << c.name;
    EXPECT_EQ(screen.cursorColumn(), c.endColumn) << c.name;
    if (!c.graphics) {
      EXPECT_EQ(screen.textCell(0, c.startRow, c.startColumn), 'x') << c.name;
      // A string that stayed in mid-row must leave the cell before it blank. One that moved to row
      // 11 must leave nothing at all on row 10, so no part of it was written before the move.
      const int before = c.startColumn == 1 ? 0 : c.startColumn - 1;
      if (before > 0) {
        EXPECT_EQ(screen.textCell(0, c.startRow, before), ' ') << c.name;
      } else if (c.startRow == 11) {
        EXPECT_EQ(pageRow(screen, 0, 10), std::string(80, ' ')) << c.name << ": row 10 untouched";
      }
    }
  }
}

TEST(TextWriting, CreditLinesAndBottomRuleTakeTheirOwnRows) {
  // The foot of the instructions page: three writes that never end a line.
  Screen screen = textScreen();
  screen.locate(22, 1);
  const std::string first = std::string(22, ' ') + std::string(40, 'a');
  const std::string second = std::string(25, ' ') + std::string(38, 'b');
  const std::string rule = " " + std::string(78, '\xC4');
  // The first write takes 62 cells and leaves room for 18, too few for the 63 of the second; that
  // one leaves 17, too few for the 79 of the rule. Each string therefore starts a new row,
  // although no write ends its line.
  screen.write(first);
  screen.write(second);
  screen.write(rule);
  EXPECT_EQ(pageRow(screen, 0, 22), first + std::string(18, ' '));
  EXPECT_EQ(pageRow(screen, 0, 23), second + std::string(17, ' '));
  EXPECT_EQ(pageRow(screen, 0, 24), rule + " ");
  EXPECT_EQ(pageRow(screen, 0, 25), std::string(80, ' '));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 80);
}

TEST(TextWriting, EndingTheLineGoesToColumnOneOfTheNextRow) {
  Screen screen = textScreen();
  screen.write("first", true);
  // An empty string still ends its line, which leaves row 2 blank and puts "third" on row 3.
  screen.write("", true);
  screen.write("third");
  EXPECT_EQ(cells(screen, 1, 1, 6), "first ");
  EXPECT_EQ(cells(screen, 2, 1, 5), "     ");
  EXPECT_EQ(cells(screen, 3, 1, 6), "third ");
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 6);
}

TEST(TextWriting, TheScreenNeverScrolls) {
  struct Case {
    const char* name;
    bool graphics;
    int row, column;
    std::string text;
    bool endLine;
  };
  const Case cases[] = {
      {"last cell of the graphics grid", true, 25, 40, "AB", false},
      {"long string on row 25 of the grid", true, 25, 1, std::string(100, 'W'), true},
      {"ending the line on row 25", false, 25, 1, "Press any key", true},
      {"long string on the last text row", false, 25, 70, std::string(300, 'Z'), true},
  };
  for (const Case& c : cases) {
    Screen screen;
    if (c.graphics) {
      screen.enterGraphics();
    } else {
      screen.enterText(0, 0);
    }
    screen.locate(1, 1);
    screen.write("TOP");
    // Declared with auto, this is a copy, so the later writes cannot change what they are compared
    // with.
    const auto pixelsBefore = screen.pixels();
    const std::string row1 = pageRow(screen, 0, 1);
    screen.locate(c.row, c.column);
    screen.write(c.text, c.endLine);
    // A second write after running off the bottom must do no harm either.
    screen.write("more text after the end");
    EXPECT_GE(screen.cursorRow(), 1) << c.name;
    EXPECT_LE(screen.cursorRow(), 25) << c.name;
    EXPECT_GE(screen.cursorColumn(), 1) << c.name;
    EXPECT_LE(screen.cursorColumn(), screen.columns()) << c.name;
    if (c.graphics) {
      // Rows 1..24 are untouched, so nothing moved up.
      for (int i = 0; i < 24 * 8 * platform::kScreenWidth; ++i) {
        ASSERT_EQ(screen.pixels()[i], pixelsBefore[i]) << c.name << " pixel index " << i;
      }
    } else {
      EXPECT_EQ(pageRow(screen, 0, 1), row1) << c.name;
      // Row 25 is not checked, since some of the text may rightly stand there.
      for (int row = 2; row < 25; ++row) {
        EXPECT_EQ(pageRow(screen, 0, row), std::string(80, ' ')) << c.name << " row " << row;
      }
    }
  }
}

TEST(TextWriting, WritingAfterTheBottomNeedsTheCursorMovedAgain) {
  Screen screen = textScreen();
  screen.locate(25, 79);
  screen.write("abc");  // no room left on the row, and no row below it
  EXPECT_EQ(pageRow(screen, 0, 25), std::string(80, ' '));
  screen.write("dropped");
  EXPECT_EQ(pageRow(screen, 0, 25), std::string(80, ' '));
  // Once text has run off the bottom, writes are dropped until locate places the cursor again.
  // Columns 79 and 80 then hold exactly the two characters.
  screen.locate(25, 79);
  screen.write("ab");
  EXPECT_EQ(cells(screen, 25, 78, 3), " ab");
}

TEST(TextWriting, LocateKeepsZeroAndClampsTheRest) {
  struct Case {
    bool graphics;
    int row, column;
    int expectedRow, expectedColumn;
  };
  // Zero means "leave as it is" for row or column separately. Negative numbers are not treated
  // that way but clamp to 1, and the upper limit of the column follows the mode, 80 or 40.
  const Case cases[] = {
      {false, 0, 0, 7, 9},     {false, 12, 0, 12, 9}, {false, 0, 33, 7, 33},
      {false, 30, 99, 25, 80}, {false, -3, -8, 1, 1}, {true, 25, 40, 25, 40},
      {true, 26, 41, 25, 40},  {true, 0, 80, 7, 40},
  };
  for (const Case& c : cases) {
    Screen screen;
    if (c.graphics) {
      screen.enterGraphics();
    } else {
      screen.enterText(0, 0);
    }
    // A starting point away from 1 and from the limits makes a kept value differ from a clamped
    // one.
    screen.locate(7, 9);
    screen.locate(c.row, c.column);
    EXPECT_EQ(screen.cursorRow(), c.expectedRow) << "locate(" << c.row << "," << c.column << ")";
    EXPECT_EQ(screen.cursorColumn(), c.expectedColumn)
        << "locate(" << c.row << "," << c.column << ")";
  }
}

TEST(TextWriting, ACharacterOwnsAllSixtyFourPixelsOfItsCell) {
  // The loop variable is unsigned so that '\xC4' selects glyph 196 even where char is signed.
  for (const unsigned char c : {'A', 'g', '\xC4', ' '}) {
    Screen screen;
    screen.enterGraphics();
    screen.filledBox(0, 0, 319, 199, 2);
    screen.locate(3, 5);
    screen.write(std::string(1, static_cast<char>(c)));
    const auto& rows = platform::glyph(c);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Dots that are off are painted 0 over the 2 of the box, so a space wipes its cell. Row 3,
        // column 5 starts at pixel (32, 16).
        const int expected = (rows[y] & (0x80 >> x)) ? 3 : 0;
        ASSERT_EQ(screen.readPixel(32 + x, 16 + y), expected)
            << "char " << int(c) << " cell pixel (" << x << "," << y << ")";
      }
    }
    // Neighbouring cells keep their colour.
    EXPECT_EQ(screen.readPixel(31, 16), 2);
    EXPECT_EQ(screen.readPixel(40, 23), 2);
    EXPECT_EQ(screen.readPixel(32, 15), 2);
    EXPECT_EQ(screen.readPixel(39, 24), 2);
    EXPECT_EQ(screen.cursorColumn(), 6);
  }
}

TEST(TextWriting, StatusLineOnTheLastRowOfTheGrid) {
  Screen screen;
  screen.enterGraphics();
  screen.locate(25, 1);
  screen.write("The Invisible Ladders");
  screen.write("    ");
  screen.write("Score-");
  screen.writeNumber(12500);
  EXPECT_EQ(screen.cursorRow(), 25);
  // 21 characters, 4 blanks, 6 for "Score-" and 7 for " 12500 " make 38, so the line ends one cell
  // short of the last column and does not wrap.
  EXPECT_EQ(screen.cursorColumn(), 39);
  // The S of "Score-" is in column 26: its cell spans x 200..207 of rows 192..199.
  const auto& s = platform::glyph('S');
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(screen.readPixel(200 + x, 192 + y), (s[y] & (0x80 >> x)) ? 3 : 0)
          << "cell pixel (" << x << "," << y << ")";
    }
  }
}

TEST(TextPages, ThePageBeingBuiltIsNotShownUntilAsked) {
  Screen screen;
  screen.enterText(0, 1);
  EXPECT_EQ(screen.writePage(), 0);
  EXPECT_EQ(screen.shownPage(), 1);
  screen.write("Rix is the Mopster", true);
  EXPECT_EQ(cells(screen, 1, 1, 18), "Rix is the Mopster");
  EXPECT_EQ(pageRow(screen, 1, 1), std::string(80, ' ')) << "shown page stays blank";
  screen.showPage(0);
  EXPECT_EQ(screen.shownPage(), 0);
  // Page numbers other than 0 and 1 are ignored, and the page shown before stays.
  screen.showPage(2);
  screen.showPage(-1);
  EXPECT_EQ(screen.shownPage(), 0) << "only two pages exist";
}

TEST(TextPages, ClearingAndEnteringWipeOnlyTheWrittenPage) {
  Screen screen;
  screen.enterText(1, 1);
  screen.write("kept");
  screen.enterText(0, 1);
  screen.write("gone");
  screen.locate(4, 4);
  // Page 1 is the one on show, yet clear wipes page 0, because it works on the page being written.
  screen.clear();
  EXPECT_EQ(pageRow(screen, 0, 1), std::string(80, ' '));
  EXPECT_EQ(pageRow(screen, 1, 1).substr(0, 4), "kept");
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextPages, LeavingGivesAClearedEightyColumnScreen) {
  Screen screen;
  screen.enterText(0, 1);
  screen.write("instructions");
  screen.enterGraphics();
  screen.filledBox(0, 0, 319, 199, 3);
  screen.locate(12, 30);
  // By now each thing that leave must restore has been changed: mode, shown page, cursor position
  // and cursor visibility, with old text on page 0.
  screen.setCursorVisible(false);
  screen.leave();
  EXPECT_EQ(screen.mode(), platform::ScreenMode::Text);
  EXPECT_EQ(screen.columns(), 80);
  EXPECT_EQ(screen.writePage(), 0);
  EXPECT_EQ(screen.shownPage(), 0);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_TRUE(screen.cursorVisible());
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(pageRow(screen, 0, row), std::string(80, ' ')) << "row " << row;
  }
}

TEST(TextPages, ANewScreenIsABlankTextPageWithTheCursorShowing) {
  const Screen screen;
  EXPECT_EQ(screen.mode(), platform::ScreenMode::Text);
  EXPECT_EQ(screen.writePage(), 0);
  EXPECT_EQ(screen.shownPage(), 0);
  EXPECT_TRUE(screen.cursorVisible());
  EXPECT_EQ(pageRow(screen, 0, 1), std::string(80, ' '));
  EXPECT_EQ(pageRow(screen, 1, 25), std::string(80, ' '));
}

TEST(TextPages, CellsOutsideThePagesReadBlank) {
  Screen screen = textScreen();
  screen.write("x");
  // Each entry is wrong in just one of page, row and column, and lies directly next to the valid
  // range.
  const int bad[][3] = {{2, 1, 1}, {-1, 1, 1}, {0, 0, 1}, {0, 26, 1}, {0, 1, 0}, {0, 1, 81}};
  for (const auto& b : bad) {
    EXPECT_EQ(screen.textCell(b[0], b[1], b[2]), ' ') << b[0] << "," << b[1] << "," << b[2];
  }
  // The blanks above mean something only if the page does hold text, which this confirms.
  EXPECT_EQ(screen.textCell(0, 1, 1), 'x');
}

}  // namespace
