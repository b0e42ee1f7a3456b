#include "backends/window/letterbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace backends::window {
namespace {

TEST(Letterbox, PictureFillsTheLargestCentredFourByThreeBox) {
  struct Case {
    int w;
    int h;
    Box box;
  };
  const std::vector<Case> cases{
      {960, 720, {0, 0, 960, 720}},     // --scale 3
      {1000, 600, {100, 0, 800, 600}},  // wide: bars left and right
      {640, 600, {0, 60, 640, 480}},    // tall: bars above and below
      {1920, 1080, {240, 0, 1440, 1080}},
      {2560, 1600, {213, 0, 2133, 1600}},  // 4/3 of 1600 rounds to 2133
      {0, 0, {0, 0, 0, 0}},                // minimised
  };
  for (const Case& c : cases) {
    EXPECT_EQ(aspectBox(c.w, c.h), c.box) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, PrescaleReachesTheBoxInWholeSteps) {
  struct Case {
    int picW;
    int picH;
    Box box;
    int maxTexture;
    Prescale expected;
  };
  const std::vector<Case> cases{
      {320, 200, {0, 0, 960, 720}, 0, {3, 4}},  // 3x across, 3.6x down: 4, then down
      {640, 200, {0, 0, 960, 720}, 0, {2, 4}},  // the text screen
      {320, 200, {0, 0, 640, 480}, 0, {2, 3}},      {320, 200, {0, 0, 320, 240}, 0, {1, 2}},
      {320, 200, {0, 0, 100, 75}, 0, {1, 1}},        // never below the picture's own size
      {320, 200, {0, 0, 2880, 2160}, 1024, {3, 5}},  // the renderer's texture limit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prescaleFor(c.picW, c.picH, c.box, c.maxTexture), c.expected)
        << c.picW << "x" << c.picH << " into " << c.box.w << "x" << c.box.h;
  }
}

TEST(Letterbox, WindowSizeKeepsFourByThree) {
  EXPECT_EQ(windowSizeForScale(1), (Size{320, 240}));
  EXPECT_EQ(windowSizeForScale(3), (Size{960, 720}));
  EXPECT_EQ(windowSizeForScale(0), (Size{320, 240})) << "a scale below 1 is 1";
  EXPECT_EQ(scaleForDisplay(1920, 1040), 3);
  EXPECT_EQ(scaleForDisplay(3840, 2100), 7);
  EXPECT_EQ(scaleForDisplay(300, 200), 1) << "a tiny display still gets a window";
}

}  // namespace
}  // namespace backends::window
