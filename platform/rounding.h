#pragma once

#include <cmath>

namespace platform {

// The game rounds every coordinate, colour and index to the nearest whole
// number, halves away from zero: 20.5 gives 21, -2.5 gives -3.
inline int roundHalfAway(double v) {
  return static_cast<int>(std::round(v));
}

}  // namespace platform
