/*
 * Feeds command strings to drawOutline and checks the pixels and the pen they leave. A letter
 * moves the pen by the count behind it and paints the stroke, C picks the colour for the strokes
 * that follow, and blanks and semicolons merely separate. The tests first place the pen with
 * setPixel, mostly in colour 0 so that the starting point is not lit by the set-up itself. The pen
 * holds its true position even off the screen, while the strokes are clamped to the edge, so
 * pixels and pen are checked apart.
 */
#include <gtest/gtest.h>

#include <string>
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

// One frame goes round a box 6 wide and 3 high back to its top left corner, then 3 down its left
// side again. The net move is (0, 3), so the next frame starts on the bottom rung of this one and
// shares it.
std::string ladderString(int frames) {
  std::string s = "C1";
  for (int i = 0; i < frames; ++i) s += "R6D3L6U3D3";
  return s;
}

TEST(OutlineStrings, LadderFramesStackIntoRailsAndRungs) {
  struct Case {
    int x, y, frames;
  };
  const Case cases[] = {{69, 41, 11}, {157, 141, 14}, {0, 0, 1}, {300, 10, 2}, {30, 180, 6}};
  for (const Case& c : cases) {
    Screen screen = graphicsScreen();
    // The start is set in colour 2 on purpose: the first stroke must repaint it, and the loop over
    // the lit pixels expects 1 everywhere.
    screen.setPixel(c.x, c.y, 2);
    screen.drawOutline(ladderString(c.frames));

    const int bottom = c.y + 3 * c.frames;
    PixelSet expected;
    for (int y = c.y; y <= bottom; ++y) {
      expected.insert({c.x, y});
      expected.insert({c.x + 6, y});
    }
    // Frames share their rungs, so 11 frames from y = 41 have 12 rungs, from 41 to 74.
    for (int rung = c.y; rung <= bottom; rung += 3) {
      for (int x = c.x; x <= c.x + 6; ++x) expected.insert({x, rung});
    }
    const PixelSet lit = litPixels(screen);
    EXPECT_EQ(lit, expected) << "ladder at (" << c.x << "," << c.y << ") of " << c.frames
                             << " frames; drawn " << describe(lit);
    for (const auto& [x, y] : lit) {
      ASSERT_EQ(screen.readPixel(x, y), 1) << "at (" << x << "," << y << ")";
    }
    EXPECT_EQ(screen.pen(), (Point{c.x, bottom})) << c.frames << " frames";
  }
}

TEST(OutlineStrings, SpareManEndsInThreeWhitePixelsOnTheLastRow) {
  // The man's last moves reach y = 200 and are drawn along row 199.
  const char* const kManIcon = "C3;G1;R2;D1;L2;R1;D2;L2;R4;L2;D3;G1;E1;F1";
  // The middle column of the figure is the x of the pen, which is why column 0 is drawn at x - 2.
  const char* const kFigure[] = {
      "..3..",  // 192
      ".333.",  // 193
      ".333.",  // 194
      "..3..",  // 195
      "33333",  // 196
      "..3..",  // 197
      "..3..",  // 198
      ".333.",  // 199
  };
  // With x = 2 and x = 317 the arms just touch columns 0 and 319.
  for (int x : {182, 188, 194, 2, 317}) {
    Screen screen = graphicsScreen();
    screen.setPixel(x, 192, 0);
    screen.drawOutline(kManIcon);
    PixelSet expected;
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (kFigure[row][col] == '3') expected.insert({x - 2 + col, 192 + row});
      }
    }
    EXPECT_EQ(litPixels(screen), expected)
        << "man at x " << x << ": drawn " << describe(litPixels(screen));
    for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(screen.readPixel(x + dx, 199), 3) << "x " << x;
    // The pixels cannot show this. After D3 the pen is at (x, 199), and G1, E1, F1 take it to 200,
    // 199 and 200. A pen held at row 199 would go 199, 198, 199 and light the same figure, but end
    // one row higher.
    EXPECT_EQ(screen.pen(), (Point{x + 1, 200})) << "the pen keeps the unclamped point";
  }
}

TEST(OutlineStrings, EachDirectionMovesBothAxesByTheCount) {
  struct Case {
    const char* commands;
    Point end;
    PixelSet expected;
  };
  const Case cases[] = {
      {"C3U2", {50, 48}, {{50, 48}, {50, 49}, {50, 50}}},
      {"C3D2", {50, 52}, {{50, 50}, {50, 51}, {50, 52}}},
      {"C3L2", {48, 50}, {{48, 50}, {49, 50}, {50, 50}}},
      {"C3R2", {52, 50}, {{50, 50}, {51, 50}, {52, 50}}},
      {"C3E2", {52, 48}, {{50, 50}, {51, 49}, {52, 48}}},
      {"C3F2", {52, 52}, {{50, 50}, {51, 51}, {52, 52}}},
      {"C3G2", {48, 52}, {{50, 50}, {49, 51}, {48, 52}}},
      {"C3H2", {48, 48}, {{50, 50}, {49, 49}, {48, 48}}},
      {"C3R", {51, 50}, {{50, 50}, {51, 50}}},  // a missing count is 1
      {"C3R0", {50, 50}, {{50, 50}}},           // a zero move paints the pen point
      {"R1", {51, 50}, {{50, 50}, {51, 50}}},   // no C: white
      {"c3 r1; d1", {51, 51}, {{50, 50}, {51, 50}, {51, 51}}},
      {"C3R12",
       {62, 50},
       [] {
         // A count may have several digits: R12 is one move of twelve, which lights 13 pixels
         // because the starting point counts too.
         PixelSet s;
         for (int x = 50; x <= 62; ++x) s.insert({x, 50});
         return s;
       }()},
  };
  for (const Case& c : cases) {
    Screen screen = graphicsScreen();
    // Colour 0 keeps the starting point dark, so if it is lit afterwards, as in the R0 case, the
    // outline did it.
    screen.setPixel(50, 50, 0);
    screen.drawOutline(c.commands);
    EXPECT_EQ(screen.pen(), c.end) << c.commands;
    EXPECT_EQ(litPixels(screen), c.expected)
        << c.commands << ": drawn " << describe(litPixels(screen));
  }
}

TEST(OutlineStrings, ColourCommandAppliesToTheFollowingMoves) {
  Screen screen = graphicsScreen();
  screen.setPixel(10, 10, 0);
  // The strokes run (10, 10) to (12, 10) in 1, down to (12, 12) in 2 and left to (11, 12) in 0.
  // Where two strokes meet, the later colour stays.
  screen.drawOutline("C1R2C2D2C0L1");
  EXPECT_EQ(screen.readPixel(11, 10), 1);
  EXPECT_EQ(screen.readPixel(12, 11), 2);
  EXPECT_EQ(screen.readPixel(11, 12), 0) << "colour 0 paints black";
  EXPECT_EQ(screen.readPixel(12, 12), 0) << "the second stroke's end is repainted by the third";
  EXPECT_EQ(screen.readPixel(12, 10), 2) << "a stroke paints both its end points";
}

TEST(OutlineStrings, SpellingsOfTheSameFigureDrawTheSame) {
  const char* const spellings[] = {"C2R3D2", "c2r3d2", "C2 R3 D2", "C2;R3;D2", " ;C2;;R3 ; D2; "};
  const PixelSet expected{{20, 20}, {21, 20}, {22, 20}, {23, 20}, {23, 21}, {23, 22}};
  for (const char* s : spellings) {
    Screen screen = graphicsScreen();
    screen.setPixel(20, 20, 0);
    screen.drawOutline(s);
    EXPECT_EQ(litPixels(screen), expected) << "'" << s << "'";
    EXPECT_EQ(screen.readPixel(23, 22), 2) << "'" << s << "'";
    EXPECT_EQ(screen.pen(), (Point{23, 22})) << "'" << s << "'";
  }
}

TEST(OutlineStrings, UnknownCommandsAreSkipped) {
  struct Case {
    const char* commands;
    Point end;
  };
  // A skipped letter takes its number with it, so M5 adds nothing to R2. In "R2-3" the 3 after the
  // minus sign is not a second count either, and a lone C moves nothing.
  const Case cases[] = {
      {"XR2", {102, 100}},  {"M5R2", {102, 100}}, {"R2?!", {102, 100}},
      {"R2-3", {102, 100}}, {"", {100, 100}},     {"C", {100, 100}},
  };
  for (const Case& c : cases) {
    Screen screen = graphicsScreen();
    screen.setPixel(100, 100, 0);
    screen.drawOutline(c.commands);
    EXPECT_EQ(screen.pen(), c.end) << "'" << c.commands << "'";
  }
}

TEST(OutlineStrings, HostileStringsNeitherCrashNorRunAway) {
  // The strings try counts too long for an int, thousands of moves in one direction, which add up
  // to 199,980,000 steps, and bytes that are negative where char is signed. The explicit length 6
  // is needed to keep the leading zero byte, which would otherwise end the string.
  const std::string cases[] = {
      "R99999999999999999999",
      std::string(5000, 'R'),
      [] {
        std::string s;
        for (int i = 0; i < 20000; ++i) s += "R9999";
        return s;
      }(),
      [] {
        std::string s;
        for (int i = 0; i < 20000; ++i) s += "H9999";
        return s;
      }(),
      std::string("\0\xff\x80R3\xfe", 6),
      "C99999R3D3",
      "C-1R3",
  };
  for (const std::string& commands : cases) {
    Screen screen = graphicsScreen();
    screen.setPixel(0, 0, 0);
    screen.drawOutline(commands);
    const Point pen = screen.pen();
    // Only the range of a signed 16-bit number is required, not an exact point. The message is cut
    // to 20 characters because the longest strings have 100,000.
    EXPECT_GE(pen.x, -32768) << commands.substr(0, 20);
    EXPECT_LE(pen.x, 32767) << commands.substr(0, 20);
    EXPECT_GE(pen.y, -32768) << commands.substr(0, 20);
    EXPECT_LE(pen.y, 32767) << commands.substr(0, 20);
  }
}

TEST(OutlineStrings, LongMoveRunsToTheEdgeAndKeepsGoing) {
  Screen screen = graphicsScreen();
  screen.setPixel(300, 0, 0);
  screen.drawOutline("C1R100D1");
  // The pen moves the full 100 columns, although the stroke stops at 319.
  EXPECT_EQ(screen.pen(), (Point{400, 1}));
  for (int x = 300; x <= 319; ++x) EXPECT_EQ(screen.readPixel(x, 0), 1) << "x " << x;
  // The second move runs from the off-screen pen, clamped to the right edge.
  EXPECT_EQ(screen.readPixel(319, 1), 1);
}

TEST(OutlineStrings, ColourOutsideTheFourMovesThePenButDrawsNothing) {
  Screen screen = graphicsScreen();
  screen.setPixel(40, 40, 0);
  // C7 is not skipped like an unknown letter. If it were, the strokes would come out in the
  // default white.
  screen.drawOutline("C7R5D5");
  EXPECT_TRUE(litPixels(screen).empty()) << describe(litPixels(screen));
  EXPECT_EQ(screen.pen(), (Point{45, 45}));
}

}  // namespace
