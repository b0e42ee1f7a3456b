#pragma once

// The C++17 reading and writing of a decimal double, std::from_chars and
// std::to_chars, which the libc++ of Debian's Emscripten (13) still lacks.
// Included ahead of every file of the browser build; a library that has
// them is left alone.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

// chars_format::general: an optional '-', digits with an optional point,
// an optional exponent, or inf, infinity, nan; no blanks, no '+', no hex.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  auto startsWith = [&](const char* p, const char* word) {
    for (; *word != '\0'; ++p, ++word) {
      if (p == last || lower(*p) != *word) return false;
    }
    return true;
  };
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const char* end = p;
  if (startsWith(p, "infinity")) {
    end = p + 8;
  } else if (startsWith(p, "inf") || startsWith(p, "nan")) {
    end = p + 3;
  } else {
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    int count = static_cast<int>(p - digits);
    if (p != last && *p == '.') {
      ++p;
      const char* fraction = p;
      while (p != last && isDigit(*p)) ++p;
      count += static_cast<int>(p - fraction);
    }
    if (count == 0) return {first, errc::invalid_argument};
    end = p;
    if (p != last && lower(*p) == 'e') {
      const char* q = p + 1;
      if (q != last && (*q == '+' || *q == '-')) ++q;
      if (q != last && isDigit(*q)) {
        while (q != last && isDigit(*q)) ++q;
        end = q;
      }
    }
  }
  const string text(first, end);
  char* stop = nullptr;
  const double parsed = strtod(text.c_str(), &stop);
  if (stop != text.c_str() + text.size()) return {first, errc::invalid_argument};
  if ((parsed == HUGE_VAL || parsed == -HUGE_VAL) && text.find_first_of("iI") == string::npos) {
    return {end, errc::result_out_of_range};
  }
  value = parsed;
  return {end, errc{}};
}

// The shortest fixed text that reads back as `value`: the fewest decimals
// that round-trip, as the standard gives it (whole numbers beyond 2^53 keep
// their exact digits where the standard's would end in zeros). The game
// writes only fixed; other formats come close through printf.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  char text[1100];
  int length = 0;
  if (!isfinite(value)) {
    length =
        snprintf(text, sizeof text, "%s",
                 isnan(value) ? (signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf"));
  } else {
    const bool fixed = format == chars_format::fixed;
    const char* pattern = fixed ? "%.*f" : (format == chars_format::scientific ? "%.*e" : "%.*g");
    for (int digits = fixed ? 0 : 1; digits <= (fixed ? 1074 : 17); ++digits) {
      length = snprintf(text, sizeof text, pattern, digits, value);
      if (length > 0 && length < static_cast<int>(sizeof text) && strtod(text, nullptr) == value) {
        break;
      }
    }
  }
  if (length <= 0 || length > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc{}};
}

}  // namespace std

#endif
