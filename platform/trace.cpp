#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/milliseconds.h"
#include "platform/picture.h"
#include "platform/trace.h"

namespace platform {

namespace {

template <typename Ints>
std::string formatArray(const Ints& values) {
  std::string s = "[";
  for (int v : values) {
    if (s.size() > 1) s += ',';
    s += std::to_string(v);
  }
  return s + "]";
}

}  // namespace

void TraceLine::key(std::string_view k) {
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
  body_ += formatMs(value);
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
