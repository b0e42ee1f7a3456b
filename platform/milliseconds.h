#pragma once

#include <string>

namespace platform {

// A time in milliseconds as the trace and the sound log write it: to the
// thousandth, halves away from zero, without trailing zeros ("12.5", "40",
// "0.063" for 0.0625); "null" for a value that is not finite.
std::string formatMs(double ms);

}  // namespace platform
