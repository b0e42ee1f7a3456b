#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A time in milliseconds as the trace and the sound log write it: to the
// thousandth, halves away from zero, without trailing zeros ("12.5", "40",
// "0.063" for 0.0625); "null" for a value that is not finite.
std::string formatMs(double ms);
// The same written at `out`, which has room for kMsChars; returns its end.
inline constexpr std::size_t kMsChars = 320;  // the largest double has 309 digits
char* writeMs(char* out, double ms);

}  // namespace platform
