/*
 * Builds a trace line as JSON text straight in buffer_, with used_ marking where the text ends.
 * Each add writes the key, asks room() for the longest form its value can take, writes through a
 * plain pointer and moves used_ to the new end. The writers do not check for space themselves, so
 * the sizes asked for must cover the worst case.
 */
#include "platform/trace.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/milliseconds.h"
#include "platform/picture.h"

namespace platform {

namespace {

// The longest a number of the trace can be: "-9223372036854775808".
constexpr std::size_t kIntChars = 20;
// The longest a character of a string can become: \u00XX.
constexpr std::size_t kEscapedChars = 6;

// The characters a JSON string can hold as they are.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  // Printable ASCII, 0x20 to 0x7e, without the quote and the backslash, which need escaping.
  for (int c = 0x20; c < 0x7f; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// `s` as a JSON string literal at `out`, which has room for
// s.size() * kEscapedChars + 2; returns its end.
char* writeJsonString(char* out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out++ = '"';
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (kPlain[c]) {
      *out++ = ch;
    } else if (c == '"' || c == '\\') {
      *out++ = '\\';
      *out++ = ch;
    } else if (c < 0x20 || c == 0x7f) {
      out = std::copy_n("\\u00", 4, out);
      *out++ = kHex[c >> 4];
      *out++ = kHex[c & 0xf];
    } else {
      // One character takes at most four bytes in UTF-8, so it fits in the kEscapedChars counted
      // for it.
      const std::string utf8 = pcCharToUtf8(c);
      out = std::copy(utf8.begin(), utf8.end(), out);
    }
  }
  *out++ = '"';
  return out;
}

// Three characters need 3 * 6 + 2 = 20 at worst, the 2 being the quotes.
std::size_t jsonStringRoom(std::string_view s) {
  return s.size() * kEscapedChars + 2;
}

}  // namespace

char* TraceLine::room(std::size_t n) {
  // At least doubles, so that a long line does not grow the buffer at each field. Growing may move
  // the text: a pointer taken before this call is no longer good after it.
  if (buffer_.size() - used_ < n) buffer_.resize(std::max(2 * buffer_.size(), used_ + n));
  return buffer_.data() + used_;
}

void TraceLine::key(std::string_view k) {
  // The 2 is for the comma and the colon.
  char* out = room(jsonStringRoom(k) + 2);
  // With used_ at 1 there is only the opening brace, and the first field takes no comma.
  if (used_ > 1) *out++ = ',';
  out = writeJsonString(out, k);
  *out++ = ':';
  used_ = static_cast<std::size_t>(out - buffer_.data());
}

TraceLine& TraceLine::add(std::string_view k, long value) {
  key(k);
  char* out = room(kIntChars);
  used_ = static_cast<std::size_t>(std::to_chars(out, out + kIntChars, value).ptr - buffer_.data());
  return *this;
}

TraceLine& TraceLine::add(std::string_view k, double value) {
  key(k);
  used_ = static_cast<std::size_t>(writeMs(room(kMsChars), value) - buffer_.data());
  return *this;
}

TraceLine& TraceLine::add(std::string_view k, bool value) {
  key(k);
  const std::string_view text = value ? "true" : "false";
  used_ = static_cast<std::size_t>(std::copy(text.begin(), text.end(), room(text.size())) -
                                   buffer_.data());
  return *this;
}

TraceLine& TraceLine::add(std::string_view k, std::string_view value) {
  key(k);
  used_ = static_cast<std::size_t>(writeJsonString(room(jsonStringRoom(value)), value) -
                                   buffer_.data());
  return *this;
}

template <typename Ints>
void TraceLine::addArray(std::string_view k, const Ints& values) {
  key(k);
  // Brackets, and for each value its digits and a comma: three values ask for 2 + 3 * 21 = 65.
  char* out = room(2 + values.size() * (kIntChars + 1));
  *out++ = '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) *out++ = ',';
    out = std::to_chars(out, out + kIntChars, values[i]).ptr;
  }
  *out++ = ']';
  used_ = static_cast<std::size_t>(out - buffer_.data());
}

TraceLine& TraceLine::add(std::string_view k, const std::array<int, 3>& values) {
  addArray(k, values);
  return *this;
}

TraceLine& TraceLine::add(std::string_view k, const std::vector<int>& values) {
  addArray(k, values);
  return *this;
}

std::string jsonString(std::string_view s) {
  // Made as long as the worst case, then cut to what was written: "ab" starts with 14 characters
  // and keeps 4.
  std::string out(jsonStringRoom(s), '\0');
  out.resize(static_cast<std::size_t>(writeJsonString(out.data(), s) - out.data()));
  return out;
}

}  // namespace platform
