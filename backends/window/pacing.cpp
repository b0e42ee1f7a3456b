/*
 * Turns game time into the real time it is due by one offset, which jumps forward after a long
 * lag.
 */
#include "backends/window/pacing.h"

namespace backends::window {

double Pacer::deadline(double gameMs, double realMs) {
  double target = offset_ + gameMs;
  if (realMs - target > kMaxLagMs) {
    offset_ = realMs - gameMs;
    target = realMs;
  }
  return target;
}

}  // namespace backends::window
