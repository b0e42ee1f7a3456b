#pragma once

// The C++17 reading of a decimal double, std::from_chars, which the libc++
// of Debian's Emscripten (13) still lacks. Included ahead of every file of
// the browser build; a library that has it is left alone.
#include <charconv>
#include <cmath>
#include <cstdlib>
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

}  // namespace std

#endif
