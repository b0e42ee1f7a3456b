/*
 * Checks how a game pad becomes the joystick the game reads. Raw stick values pass through
 * axisReading, which gives a reading from 0 to 255, and stickFromPad combines stick, D-pad and
 * south button into one StickState. The direction helper then reduces a reading to -1, 0 or 1 by
 * the game's own thresholds, so most checks are about what the player would see rather than exact
 * numbers.
 */
#include "backends/window/stick_mapping.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace backends::window {
namespace {

// What the game makes of a reading: below 20 left or up, above 120 right or
// down, in between the rest position.
int direction(int reading) {
  // Both limits belong to rest: 20 and 120 give 0, while 19 gives -1 and 121 gives 1.
  return reading < 20 ? -1 : (reading > 120 ? 1 : 0);
}

TEST(StickMapping, StickDeflectionGivesTheGamesDirections) {
  struct Case {
    int raw;
    int low;
    int high;
    int direction;
  };
  const std::vector<Case> cases{
      {-32768, 0, 0, -1},   {-32767, 0, 0, -1},   {-26000, 0, 19, -1},  {-16000, 0, 19, -1},
      {-10000, 20, 120, 0}, {-3000, 20, 120, 0},  {0, 65, 75, 0},       {3000, 20, 120, 0},
      {10000, 20, 120, 0},  {16000, 121, 255, 1}, {26000, 121, 255, 1}, {32767, 255, 255, 1},
  };
  for (const Case& c : cases) {
    int r = axisReading(c.raw);
    EXPECT_GE(r, c.low) << "raw " << c.raw;
    EXPECT_LE(r, c.high) << "raw " << c.raw;
    EXPECT_EQ(direction(r), c.direction) << "raw " << c.raw << " reads " << r;
  }
}

TEST(StickMapping, ThresholdsSitNearFortyPercentEachWay) {
  // The last raw value still at rest on either side.
  int leftEdge = 0;
  while (direction(axisReading(leftEdge - 1)) == 0) --leftEdge;
  int rightEdge = 0;
  while (direction(axisReading(rightEdge + 1)) == 0) ++rightEdge;
  // 0.4 of 32767 is about 13107 and the tolerance about 983, so each edge must fall roughly
  // between 12124 and 14090.
  EXPECT_NEAR(leftEdge / 32767.0, -0.4, 0.03);
  EXPECT_NEAR(rightEdge / 32767.0, 0.4, 0.03);
  // A push as far one way as the other reads the same, either side.
  EXPECT_LE(std::abs(leftEdge + rightEdge), 2) << "rest from " << leftEdge << " to " << rightEdge;
}

TEST(StickMapping, ReadingsNeverRunBackwards) {
  int previous = axisReading(-32768);
  // Steps of 7 from -32768 end at 32766, so the topmost value, 32767, is left to the table in the
  // first test.
  for (int raw = -32768; raw <= 32767; raw += 7) {
    int r = axisReading(raw);
    ASSERT_GE(r, previous) << "raw " << raw;
    ASSERT_LE(r, 255) << "raw " << raw;
    previous = r;
  }
}

TEST(StickMapping, DpadOverridesTheStickAndTheSouthButtonIsButtonOne) {
  struct Case {
    const char* what;
    PadReading pad;
    int x;  // -1, 0, 1 as the game reads it
    int y;
    bool button;
  };
  PadReading rest;
  PadReading dLeft;
  dLeft.left = true;
  PadReading dRightDown;
  dRightDown.right = true;
  dRightDown.down = true;
  PadReading dUpOverStickDown;
  dUpOverStickDown.up = true;
  // The stick is pushed fully down against D-pad up, and the expected y of -1 shows that the D-pad
  // wins.
  dUpOverStickDown.leftY = 32767;
  PadReading both;
  // Opposite D-pad directions cancel out, so x is expected at rest.
  both.left = both.right = true;
  PadReading stickLeftUp;
  stickLeftUp.leftX = -32768;
  stickLeftUp.leftY = -32768;
  PadReading fire;
  fire.south = true;
  const std::vector<Case> cases{
      {"at rest", rest, 0, 0, false},
      {"d-pad left", dLeft, -1, 0, false},
      {"d-pad right and down", dRightDown, 1, 1, false},
      {"d-pad up, stick down", dUpOverStickDown, 0, -1, false},
      {"d-pad left and right together", both, 0, 0, false},
      {"stick left and up", stickLeftUp, -1, -1, false},
      {"south button", fire, 0, 0, true},
  };
  for (const Case& c : cases) {
    platform::StickState s = stickFromPad(c.pad);
    EXPECT_TRUE(s.present) << c.what;
    EXPECT_EQ(direction(s.x), c.x) << c.what << ": x reads " << s.x;
    EXPECT_EQ(direction(s.y), c.y) << c.what << ": y reads " << s.y;
    EXPECT_EQ(s.button1, c.button) << c.what;
  }
  // direction accepts anything below 20 as left, so the exact end values need checks of their own.
  EXPECT_EQ(stickFromPad(dLeft).x, 0) << "the d-pad is full deflection";
  EXPECT_EQ(stickFromPad(dRightDown).y, 255) << "the d-pad is full deflection";
}

}  // namespace
}  // namespace backends::window
