/*
 * Builds the fields of a trace line as JSON text by appending to body_. Each add puts down the key
 * through key(), which also sets the comma between fields, and then the value as text.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/picture.h"
#include "platform/trace.h"

namespace platform {

namespace {

// Beyond this a value has no thousandths left to show.
constexpr double kLargestFraction = 1e15;

std::string formatDouble(double v) {
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(v)) return "null";
  // Below this limit v * 1000 stays under 1e18, which a long long can hold for the rounding
  // further down.
  if (std::fabs(v) >= kLargestFraction) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  // Thousandths, halves away from zero: 0.0625 shows as 0.063.
  const long long thousandths = std::llround(v * 1000.0);
  // The sign is put down separately, since the whole part of -0.5 is 0 and would lose it. A value
  // such as -0.0004 rounds to zero and shows as "0", without a minus.
  const long long whole = std::llabs(thousandths) / 1000;
  long long fraction = std::llabs(thousandths) % 1000;
  std::string s = thousandths < 0 ? "-" : "";
  s += std::to_string(whole);
  if (fraction != 0) {
    // Drops zeros at the end and puts back those after the point: 1.05 has the fraction 50, which
    // becomes 5 with two digits, so one zero goes before it.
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

template <typename Ints>
std::string formatArray(const Ints& values) {
  std::string s = "[";
  for (int v : values) {
    // Longer than the bracket means that a value is already there.
    if (s.size() > 1) s += ',';
    s += std::to_string(v);
  }
  return s + "]";
}

}  // namespace

void TraceLine::key(std::string_view k) {
  // An empty body_ means that this is the first field, which takes no comma.
  if (!body_.empty()) body_ += ',';
  body_ += jsonString(k);
  body_ += ':';
}

TraceLine& TraceLine::add(std::string_view k, long value) {
  key(k);
  body_ += std::to_string(value);
  return *this;
}

TraceLine& TraceLine::add(std::string_view k, double value) {
  key(k);
  body_ += formatDouble(value);
  return *this;
}

TraceLine& TraceLine::add(std::string_view k, bool value) {
  key(k);
  body_ += value ? "true" : "false";
  return *this;
}

TraceLine& TraceLine::add(std::string_view k, std::string_view value) {
  key(k);
  body_ += jsonString(value);
  return *this;
}

TraceLine& TraceLine::add(std::string_view k, const std::array<int, 3>& values) {
  key(k);
  body_ += formatArray(values);
  return *this;
}

TraceLine& TraceLine::add(std::string_view k, const std::vector<int>& values) {
  key(k);
  body_ += formatArray(values);
  return *this;
}

std::string jsonString(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : s) {
    // Where char is signed, bytes above 127 are negative and would pass for control characters
    // below.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else if (c > 0x7f) {
      out += pcCharToUtf8(c);
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace platform
