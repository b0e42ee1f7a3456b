/*
 * Draws points, lines and boxes on a 320 by 200 grid of values 0 to 3 and compares the outcome
 * with pixels the test works out by itself. A typical test takes a fresh graphics screen, makes
 * one drawing call, then checks the set of non-zero pixels and the pen, the point where setPixel
 * and line leave off. Lines clamp their end points to the screen while boxes are cut off at its
 * edge, and the off-screen cases tell the two apart. The last tests turn to mode, cursor,
 * background and the version counter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/screen.h"
#include "tests/support/screen_pixels.h"

namespace {

using platform::Point;
using platform::Screen;
using testing_support::describe;
using testing_support::graphicsScreen;
using testing_support::litPixels;
using testing_support::PixelSet;

// A line given as the y it has at each x, from the x where each new y starts.
struct Run {
  // Runs must be listed by rising fromX, because the last one that matches an x decides its y.
  int fromX;
  int y;
};

// Gives one pixel per column, so it suits lines at least as wide as they are tall. With the ramp
// below, x = 166 matches the runs from 157 and 161 and takes y 80; x = 167 also matches the third
// run and takes 79. The list must not be empty, since front() is read for each column.
PixelSet fromRuns(int firstX, int lastX, const std::vector<Run>& runs) {
  PixelSet out;
  for (int x = firstX; x <= lastX; ++x) {
    int y = runs.front().y;
    for (const Run& run : runs) {
      if (x >= run.fromX) y = run.y;
    }
    out.insert({x, y});
  }
  return out;
}

TEST(ScreenPixels, ReadingOffTheScreenGivesMinusOne) {
  Screen screen = graphicsScreen();
  // A fill of 2 makes a wrapped read show up: in a row-by-row buffer (320, 0) would be the same
  // place as (0, 1) and give 2 instead of -1.
  screen.filledBox(0, 0, 319, 199, 2);
  struct Case {
    int x, y, expected;
  };
  const Case cases[] = {
      {0, -1, -1},  {100, -1, -1}, {320, 0, -1}, {320, 100, -1},   {-1, 0, -1},
      {0, 200, -1}, {319, 199, 2}, {0, 0, 2},    {INT_MIN, 5, -1}, {5, INT_MAX, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen.readPixel(c.x, c.y), c.expected) << "at (" << c.x << "," << c.y << ")";
  }
}

TEST(ScreenPixels, SetPixelDrawsOnlyOnTheScreenButAlwaysMovesThePen) {
  struct Case {
    int x, y, colour;
    bool drawn;
  };
  // The last two cases are on the screen but have colours just outside 0 to 3, so a bad colour and
  // a bad position are refused separately. The pen moves in both.
  const Case cases[] = {
      {10, 20, 1, true},     {319, 199, 2, true}, {0, 0, 3, true},
      {-1, 5, 3, false},     {320, 5, 3, false},  {5, 200, 3, false},
      {-400, 900, 3, false}, {12, 12, 4, false},  {12, 12, -1, false},
  };
  for (const Case& c : cases) {
    Screen screen = graphicsScreen();
    screen.setPixel(c.x, c.y, c.colour);
    EXPECT_EQ(screen.pen(), (Point{c.x, c.y})) << "set pixel at (" << c.x << "," << c.y << ")";
    const PixelSet lit = litPixels(screen);
    if (c.drawn) {
      EXPECT_EQ(lit, (PixelSet{{c.x, c.y}})) << "colour " << c.colour;
      EXPECT_EQ(screen.readPixel(c.x, c.y), c.colour);
    } else {
      EXPECT_TRUE(lit.empty()) << "drew " << describe(lit) << " for (" << c.x << "," << c.y
                               << ") colour " << c.colour;
    }
  }
}

TEST(ScreenPixels, SetPixelWithoutColourDrawsWhite) {
  Screen screen = graphicsScreen();
  screen.setPixel(7, 9);
  EXPECT_EQ(screen.readPixel(7, 9), 3);
}

TEST(ScreenLines, RampOfRoomFiveStepsAtTheGivenColumns) {
  Screen screen = graphicsScreen();
  // The line falls 7 rows over 46 columns, so it steps where the drop passes a half row: 0.5 * 46
  // / 7 is 3.3 columns, which makes x = 161 the first pixel on row 80. The fourth step is an exact
  // tie, 3.5 * 46 / 7 = 23, and is taken at x = 180.
  screen.line(157, 81, 203, 74, 3);
  const PixelSet expected = fromRuns(
      157, 203,
      {{157, 81}, {161, 80}, {167, 79}, {174, 78}, {180, 77}, {187, 76}, {194, 75}, {200, 74}});
  const PixelSet lit = litPixels(screen);
  EXPECT_EQ(lit.size(), 47u);
  EXPECT_EQ(lit, expected) << "drawn " << describe(lit);
  EXPECT_EQ(screen.pen(), (Point{203, 74}));
}

TEST(ScreenLines, TheFirstPointIsTheStartOfTheRounding) {
  // Drawn the other way, the tie halfway along falls the other way: x = 180
  // takes the row nearer the start.
  Screen screen = graphicsScreen();
  screen.line(203, 74, 157, 81, 3);
  const PixelSet expected = fromRuns(
      157, 203,
      {{157, 81}, {161, 80}, {167, 79}, {174, 78}, {181, 77}, {187, 76}, {194, 75}, {200, 74}});
  EXPECT_EQ(litPixels(screen), expected) << "drawn " << describe(litPixels(screen));
  // Column 180 is 23 columns from either end, where the line is 3.5 rows away from its start. The
  // tie takes the fourth step in both directions: 81 - 4 = 77 from the left end, 74 + 4 = 78 from
  // this one.
  EXPECT_EQ(screen.readPixel(180, 78), 3);
  EXPECT_EQ(screen.readPixel(180, 77), 0);
}

TEST(ScreenLines, ShapesOfShortLines) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    PixelSet expected;
  };
  // End points are clamped before the line is drawn, so a line that misses the screen still leaves
  // a mark: (-5, -9) and (-1, -20) both become (0, 0). In the shallow case the tie at x = 2, half
  // a row down, already takes the new row.
  const Case cases[] = {
      {"single point", 40, 50, 40, 50, {{40, 50}}},
      {"horizontal leftwards", 12, 3, 9, 3, {{9, 3}, {10, 3}, {11, 3}, {12, 3}}},
      {"vertical upwards", 5, 8, 5, 5, {{5, 5}, {5, 6}, {5, 7}, {5, 8}}},
      {"diagonal down-left", 10, 10, 7, 13, {{10, 10}, {9, 11}, {8, 12}, {7, 13}}},
      {"steep: y is major when equal or larger", 0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {"shallow", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {"full-width floor ends at 319", 300, 150, 320, 150, fromRuns(300, 319, {{300, 150}})},
      {"off the bottom runs along row 199", 10, 198, 10, 205, {{10, 198}, {10, 199}}},
      {"wholly off the screen lands on the corner", -5, -9, -1, -20, {{0, 0}}},
  };
  for (const Case& c : cases) {
    Screen screen = graphicsScreen();
    screen.line(c.x1, c.y1, c.x2, c.y2, 1);
    const PixelSet lit = litPixels(screen);
    EXPECT_EQ(lit, c.expected) << c.name << ": drawn " << describe(lit);
    // The pen keeps the end point as it was asked for, also where the drawing was clamped, as with
    // (10, 205).
    EXPECT_EQ(screen.pen(), (Point{c.x2, c.y2})) << c.name;
    // The lit set tells only that a pixel is not 0, so the colour needs its own check.
    for (const auto& [x, y] : lit) EXPECT_EQ(screen.readPixel(x, y), 1) << c.name;
  }
}

TEST(ScreenLines, FloorFromZeroTo320CoversTheWholeRow) {
  Screen screen = graphicsScreen();
  screen.line(0, 150, 320, 150);
  for (int x = 0; x < platform::kScreenWidth; ++x) {
    ASSERT_EQ(screen.readPixel(x, 150), 3) << "x " << x;
  }
  EXPECT_EQ(litPixels(screen).size(), 320u);
  EXPECT_EQ(screen.pen(), (Point{320, 150}));
}

TEST(ScreenLines, HugeCoordinatesAreClampedNotOverflowed) {
  Screen screen = graphicsScreen();
  // INT_MAX - INT_MIN does not fit in an int, so the width of the line may be taken only after
  // both ends are clamped to 0 and 319.
  screen.line(INT_MIN, 7, INT_MAX, 7, 2);
  EXPECT_EQ(litPixels(screen), fromRuns(0, 319, {{0, 7}}));
  EXPECT_EQ(screen.pen(), (Point{INT_MAX, 7}));
}

TEST(ScreenLines, LineOverwritesWhateverWasThere) {
  Screen screen = graphicsScreen();
  screen.filledBox(0, 0, 20, 20, 3);
  // Colour 0 is painted like the others, which makes a line in 0 an eraser.
  screen.line(0, 5, 20, 5, 0);
  for (int x = 0; x <= 20; ++x) EXPECT_EQ(screen.readPixel(x, 5), 0) << "x " << x;
  EXPECT_EQ(screen.readPixel(0, 4), 3);
}

TEST(ScreenBoxes, OutlineIsTheBorderOnly) {
  Screen screen = graphicsScreen();
  screen.boxOutline(68, 189, 52, 50, 2);  // room 3's first shaft, corners given the other way
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const bool inside = x >= 52 && x <= 68 && y >= 50 && y <= 189;
      const bool border = inside && (x == 52 || x == 68 || y == 50 || y == 189);
      ASSERT_EQ(screen.readPixel(x, y), border ? 2 : 0) << "at (" << x << "," << y << ")";
    }
  }
}

TEST(ScreenBoxes, FilledBoxIncludesBothCornersInAnyOrder) {
  struct Case {
    int x1, y1, x2, y2;
    int left, top, right, bottom;
  };
  // Boxes sort their corners and are then clipped: (-5, 195)-(3, 210) leaves columns 0 to 3 and
  // rows 195 to 199.
  const Case cases[] =
      {
          {3, 4, 6, 9, 3, 4, 6, 9},          {6, 9, 3, 4, 3, 4, 6, 9},
          {6, 4, 3, 9, 3, 4, 6, 9},          {10, 10, 10, 10, 10, 10, 10, 10},
          {-5, 195, 3, 210, 0, 195, 3, 199},  // only the part on the screen
      };
  for (const Case& c : cases) {
    Screen screen = graphicsScreen();
    screen.filledBox(c.x1, c.y1, c.x2, c.y2, 1);
    PixelSet expected;
    for (int y = c.top; y <= c.bottom; ++y) {
      for (int x = c.left; x <= c.right; ++x) expected.insert({x, y});
    }
    EXPECT_EQ(litPixels(screen), expected)
        << "box (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

TEST(ScreenBoxes, FilledBoxWhollyOffTheScreenDrawsNothing) {
  Screen screen = graphicsScreen();
  // Clamping the corners, as line does, would light (0, 0) here and column 319 in the next call. A
  // clipped box has nothing left to draw.
  screen.filledBox(-20, -20, -1, -1, 3);
  screen.filledBox(320, 0, 400, 50, 3);
  EXPECT_TRUE(litPixels(screen).empty()) << describe(litPixels(screen));
}

TEST(ScreenModes, EnteringAndClearingGraphicsResetsPixelsPenAndCursor) {
  Screen screen;
  EXPECT_EQ(screen.mode(), platform::ScreenMode::Text);
  screen.enterGraphics();
  EXPECT_EQ(screen.mode(), platform::ScreenMode::Graphics);
  EXPECT_EQ(screen.columns(), 40);
  EXPECT_EQ(screen.pen(), (Point{160, 100}));

  screen.filledBox(0, 0, 319, 199, 3);
  // Pixels, pen and cursor are all moved off their starting values first, so that clear has
  // something to reset in each of them.
  screen.setPixel(5, 5, 1);
  screen.locate(10, 12);
  screen.clear();
  EXPECT_TRUE(litPixels(screen).empty());
  EXPECT_EQ(screen.pen(), (Point{160, 100}));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);

  screen.filledBox(0, 0, 319, 199, 3);
  screen.setPixel(9, 9);
  screen.locate(3, 4);
  // The screen is already in graphics mode here; entering it again must wipe it just the same.
  screen.enterGraphics();
  EXPECT_TRUE(litPixels(screen).empty());
  EXPECT_EQ(screen.pen(), (Point{160, 100}));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ScreenModes, BackgroundTakesOnlyTheSixteenColours) {
  Screen screen;
  const int accepted[] = {0, 1, 6, 15};
  for (int colour : accepted) {
    screen.setBackground(colour);
    EXPECT_EQ(screen.background(), colour);
  }
  // The refused values have to leave a background that is not 0, otherwise a fall back to 0 would
  // go unnoticed.
  screen.setBackground(4);
  const int refused[] = {16, -1, 255};
  for (int colour : refused) {
    screen.setBackground(colour);
    EXPECT_EQ(screen.background(), 4) << "colour " << colour;
  }
  screen.setPalette(0);
  EXPECT_EQ(screen.palette(), 0);
  EXPECT_EQ(screen.background(), 4);
}

TEST(ScreenModes, VersionMovesWithEveryVisibleChange) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(Screen&);
  };
  const Case cases[] = {
      {"set pixel", [](Screen& s) { s.setPixel(1, 1, 2); }},
      {"line", [](Screen& s) { s.line(0, 0, 9, 0); }},
      {"filled box", [](Screen& s) { s.filledBox(0, 0, 3, 3, 1); }},
      {"outline", [](Screen& s) { s.drawOutline("C1R5"); }},
      {"place",
       [](Screen& s) {
         s.place(4, 4, platform::BitBlock::blank(3, 3), platform::PlaceMode::InvertedCopy);
       }},
      {"write", [](Screen& s) { s.write("A"); }},
      {"background", [](Screen& s) { s.setBackground(1); }},
      {"palette", [](Screen& s) { s.setPalette(0); }},
      {"clear", [](Screen& s) { s.clear(); }},
      {"enter text", [](Screen& s) { s.enterText(0, 1); }},
      {"leave", [](Screen& s) { s.leave(); }},
      {"enter graphics", [](Screen& s) { s.enterGraphics(); }},
  };
  for (const Case& c : cases) {
    Screen screen = graphicsScreen();
    // Read after the screen is set up, since entering graphics moves the version too. The test
    // asks for a larger number, not for a step of one.
    const auto before = screen.version();
    c.change(screen);
    EXPECT_GT(screen.version(), before) << c.name;
  }
  // Showing a page needs a text screen whose shown page differs from the new one, so it cannot
  // share the graphics screen of the table.
  Screen text;
  text.enterText(0, 1);
  const auto before = text.version();
  text.showPage(0);
  EXPECT_GT(text.version(), before) << "show page";
}

}  // namespace
