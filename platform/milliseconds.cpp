#include "platform/milliseconds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Beyond this a value has no thousandths left to show.
constexpr double kLargestFraction = 1e15;

}  // namespace

std::string formatMs(double v) {
  std::string s(kMsChars, '\0');
  s.resize(static_cast<std::size_t>(writeMs(s.data(), v) - s.data()));
  return s;
}

char* writeMs(char* out, double v) {
  if (!std::isfinite(v)) return std::copy_n("null", 4, out);
  if (std::fabs(v) >= kLargestFraction) {
    const int n = std::snprintf(out, kMsChars, "%.0f", v);
    return out + std::clamp(n, 0, static_cast<int>(kMsChars) - 1);
  }
  // Thousandths, halves away from zero: 0.0625 shows as 0.063.
  const long long thousandths = std::llround(v * 1000.0);
  const long long whole = std::llabs(thousandths) / 1000;
  long long fraction = std::llabs(thousandths) % 1000;
  char* end = out;
  if (thousandths < 0) *end++ = '-';
  end = std::to_chars(end, out + kMsChars, whole).ptr;
  if (fraction != 0) {
    int digits = 3;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    *end++ = '.';
    // 0.063 has 63 in its three places: the places it does not fill are zeros.
    const int shown = fraction < 10 ? 1 : fraction < 100 ? 2 : 3;
    for (int zero = shown; zero < digits; ++zero) *end++ = '0';
    end = std::to_chars(end, out + kMsChars, fraction).ptr;
  }
  return end;
}

}  // namespace platform
