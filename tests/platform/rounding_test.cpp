/*
 * Pins roundHalfAway to float inputs, with ties going away from zero on both sides.
 */
#include "platform/rounding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Rounding, NearestWholeNumberWithHalvesAwayFromZero) {
  struct Case {
    float value;  // the game computes in single precision
    int rounded;
  };
  // Halves are exact in float, so these are true ties: floor(x + 0.5) would turn -2.5 into -2, not
  // -3.
  const Case cases[] = {
      {20.5f, 21},   {21.5f, 22},  {-2.5f, -3},       {-3.5f, -4},         {0.5f, 1},
      {-0.5f, -1},   {20.49f, 20}, {-20.49f, -20},    {20.51f, 21},        {0.0f, 0},
      {319.5f, 320}, {-0.4f, 0},   {32767.0f, 32767}, {-32768.0f, -32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundHalfAway(c.value), c.rounded) << "value " << c.value;
  }
}

}  // namespace
}  // namespace platform
