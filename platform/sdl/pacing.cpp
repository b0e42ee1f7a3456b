/*
 * Maps game time to wall time, dropping lag beyond kMaxLagMs by moving the offset.
 */
#include "platform/sdl/pacing.h"

namespace platform::sdl {

double Pacer::deadline(double gameMs, double realMs) {
  double target = offset_ + gameMs;
  if (realMs - target > kMaxLagMs) {
    offset_ = realMs - gameMs;
    target = realMs;
  }
  return target;
}

}  // namespace platform::sdl
