/*
 * Checks the record of which 8 by 8 cells of the picture have changed, first on ChangedArea alone
 * and then through Screen. The direct tests mark pixels and compare the rectangles that come out,
 * along with the union of two rectangles. The last test renders the screen before and after an
 * operation, finds the cells that really differ, and compares them with the marked ones in both
 * directions. That needs the changes cleared between the setup and the operation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/changed_area.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace platform {
namespace {

// Text makes a failed comparison readable, and it also fixes the order of the rectangles. An empty
// list gives an empty string.
std::string describe(const std::vector<PictureRect>& rects) {
  std::string out;
  for (const auto& r : rects) {
    out += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h) + "}";
  }
  return out;
}

TEST(ChangedArea, RectanglesCoverTheMarkedCellsAndNothingElse) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> pixels;
    int width;
    std::vector<PictureRect> rects;
  };
  // Rectangles come out from top to bottom, whatever the order of marking. Equal runs of cells in
  // successive rows join, so the column becomes 8x24, but the L stays in two parts because its
  // rows differ in width. Pixel 500 is valid on a 640 wide picture and is left out when the
  // rectangles are asked for at width 320.
  const std::vector<Case> cases{
      {"top left pixel", {{0, 0}}, 320, {{0, 0, 8, 8}}},
      {"bottom right pixel", {{319, 199}}, 320, {{312, 192, 8, 8}}},
      {"two pixels across a cell border", {{7, 0}, {8, 0}}, 320, {{0, 0, 16, 8}}},
      {"a column of cells", {{3, 3}, {3, 12}, {3, 20}}, 320, {{0, 0, 8, 24}}},
      {"two figures far apart", {{40, 150}, {200, 20}}, 320, {{200, 16, 8, 8}, {40, 144, 8, 8}}},
      {"an L", {{0, 0}, {8, 0}, {0, 8}}, 320, {{0, 0, 16, 8}, {0, 8, 8, 8}}},
      {"the text screen's last cell", {{639, 199}}, 640, {{632, 192, 8, 8}}},
      {"outside a graphics picture", {{500, 10}}, 320, {}},
      {"off the picture", {{-1, 0}, {0, 200}, {640, 0}}, 640, {}},
  };
  for (const Case& c : cases) {
    ChangedArea area;
    area.clear();
    for (auto [x, y] : c.pixels) area.markPixel(x, y);
    EXPECT_EQ(describe(area.rects(c.width, 200)), describe(c.rects)) << c.what;
  }
}

// The whole area takes its size from the arguments of rects, so the same state gives 320 or 640
// columns.
TEST(ChangedArea, StartsWholeAndClearsToNothing) {
  ChangedArea area;
  EXPECT_TRUE(area.all());
  EXPECT_EQ(describe(area.rects(320, 200)), "{0,0 320x200}");
  area.clear();
  EXPECT_TRUE(area.empty());
  EXPECT_EQ(describe(area.rects(320, 200)), "");
  area.markAll();
  EXPECT_EQ(describe(area.rects(640, 200)), "{0,0 640x200}");
}

// The cursor in the name entry and the PAUSED notice are shown again as one.
TEST(ChangedArea, TheUnionHoldsBothRectangles) {
  struct Case {
    PictureRect a, b, both;
  };
  // The union spans from the smaller left and top to the larger right and bottom: 132 to 208 is 76
  // wide, and 92 to 152 is 60 high. An empty rectangle adds nothing; taken as a point at the
  // origin it would stretch the result to {0,0 12x14}.
  const Case cases[] = {
      {{0, 0, 8, 8}, {100, 50, 20, 10}, {0, 0, 120, 60}},
      {{100, 50, 20, 10}, {0, 0, 8, 8}, {0, 0, 120, 60}},
      {{10, 10, 100, 100}, {20, 20, 5, 5}, {10, 10, 100, 100}},
      {{20, 20, 5, 5}, {10, 10, 100, 100}, {10, 10, 100, 100}},
      {{132, 92, 60, 20}, {200, 150, 8, 2}, {132, 92, 76, 60}},  // PAUSED, then a cursor
      {{200, 150, 8, 2}, {132, 92, 60, 20}, {132, 92, 76, 60}},
      {{}, {5, 6, 7, 8}, {5, 6, 7, 8}},
      {{5, 6, 7, 8}, {}, {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe({unite(c.a, c.b)}), describe({c.both}))
        << describe({c.a}) << " with " << describe({c.b});
  }
}

// Every pixel of the picture that an operation changed lies in the screen's
// changed area, and every marked cell holds such a pixel (or, for a change
// of the whole picture, the area is all of it).
TEST(ScreenChanges, EachOperationMarksWhatItChangedAndNoMore) {
  struct Case {
    const char* what;
    bool graphics;
    std::function<void(Screen&)> op;
    bool whole;
  };
  // The 0 at (3,3) gives the figure a pixel that Xor leaves alone.
  const BitBlock figure = [] {
    Screen s;
    s.enterGraphics();
    s.filledBox(0, 0, 6, 11, 2);
    s.setPixel(3, 3, 0);
    return s.capture(0, 0, 6, 11);
  }();
  // Pixel (50,50) lies in the box of 3s drawn during setup, so setting it to 3 must mark nothing.
  // The text cases write at the last row or column, where a cell index could run over.
  const std::vector<Case> cases{
      {"a pixel", true, [](Screen& s) { s.setPixel(5, 5, 3); }, false},
      {"a pixel at the far corner", true, [](Screen& s) { s.setPixel(319, 199, 1); }, false},
      {"a pixel set to what it was", true, [](Screen& s) { s.setPixel(50, 50, 3); }, false},
      {"a pixel off the screen", true, [](Screen& s) { s.setPixel(320, 5, 3); }, false},
      {"a line", true, [](Screen& s) { s.line(157, 81, 203, 74, 2); }, false},
      {"a box", true, [](Screen& s) { s.filledBox(30, 30, 70, 41, 1); }, false},
      {"a figure placed", true, [&](Screen& s) { s.place(101, 77, figure, PlaceMode::Xor); },
       false},
      {"a figure inverted", true,
       [&](Screen& s) { s.place(9, 188, figure, PlaceMode::InvertedCopy); }, false},
      {"text on the graphics screen", true,
       [](Screen& s) {
         s.locate(25, 38);
         s.write("ab");
       },
       false},
      {"text on the page shown", false,
       [](Screen& s) {
         s.locate(12, 80);
         s.write("X");
       },
       false},
      {"text on the page not shown", false,
       [](Screen& s) {
         s.enterText(1, 0);
         // Changing the text pages may itself mark the area, so it is cleared again to leave the
         // hidden write as the one thing measured.
         s.clearChanged();
         s.write("hidden");
       },
       false},
      {"the background", true, [](Screen& s) { s.setBackground(4); }, true},
      {"a clear", true, [](Screen& s) { s.clear(); }, true},
      {"the graphics screen entered", false, [](Screen& s) { s.enterGraphics(); }, true},
      {"another page shown", false, [](Screen& s) { s.showPage(1); }, true},
  };
  for (const Case& c : cases) {
    Screen screen;
    if (c.graphics) {
      screen.enterGraphics();
      screen.setPalette(1);
      screen.filledBox(40, 40, 60, 60, 3);
    } else {
      screen.enterText(0, 0);
      screen.write("mopster");
    }
    const Picture before = render(screen);
    // The setup has marked cells of its own. They must go before the operation runs, or they would
    // show up as marked but unchanged.
    screen.clearChanged();
    c.op(screen);
    const Picture after = render(screen);
    const ChangedArea& changed = screen.changed();
    // Here the flag is enough. Entering graphics also changes the picture's width, so the pixels
    // could not be compared one to one.
    if (c.whole) {
      EXPECT_TRUE(changed.all()) << c.what;
      continue;
    }
    ASSERT_EQ(before.width, after.width) << c.what;
    const auto rects = changed.rects(after.width, after.height);
    const auto inRects = [&](int x, int y) {
      for (const auto& r : rects) {
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
      }
      return false;
    };
    // There is room for the 640 wide picture, 80 cells by 25. A 320 wide one uses the first 40 of
    // each row with the same index: pixel (101,77) is in cell 9 * 80 + 12 = 732.
    std::vector<bool> cellChanged(80 * 25, false);
    for (int y = 0; y < after.height; ++y) {
      for (int x = 0; x < after.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * after.width + x);
        if (before.rgb[i] == after.rgb[i]) continue;
        cellChanged[static_cast<std::size_t>(y / 8 * 80 + x / 8)] = true;
        EXPECT_TRUE(inRects(x, y))
            << c.what << ": pixel " << x << "," << y << " changed outside " << describe(rects);
      }
    }
    // The loop above catches marks that are missing, this one marks that are too many. Rectangles
    // start on cell borders, so steps of 8 visit each marked cell once.
    for (const auto& r : rects) {
      for (int y = r.y; y < r.y + r.h; y += 8) {
        for (int x = r.x; x < r.x + r.w; x += 8) {
          EXPECT_TRUE(cellChanged[static_cast<std::size_t>(y / 8 * 80 + x / 8)])
              << c.what << ": cell at " << x << "," << y << " marked but unchanged";
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
