#include "platform/milliseconds.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Beyond this a value has no thousandths left to show.
constexpr double kLargestFraction = 1e15;

}  // namespace

std::string formatMs(double v) {
  if (!std::isfinite(v)) return "null";
  if (std::fabs(v) >= kLargestFraction) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  // Thousandths, halves away from zero: 0.0625 shows as 0.063.
  const long long thousandths = std::llround(v * 1000.0);
  const long long whole = std::llabs(thousandths) / 1000;
  long long fraction = std::llabs(thousandths) % 1000;
  std::string s = thousandths < 0 ? "-" : "";
  s += std::to_string(whole);
  if (fraction != 0) {
    int digits = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    std::string f = std::to_string(fraction);
    s += '.';
    s.append(static_cast<std::size_t>(digits) - f.size(), '0');
    s += f;
  }
  return s;
}

}  // namespace platform
