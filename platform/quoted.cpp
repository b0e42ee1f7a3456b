/*
 * Builds the quote byte by byte, escaping as it goes, and stops once the length limit is passed.
 */
#include "platform/quoted.h"

#include <array>

namespace platform {

namespace {
// Characters of the quote itself, \xNN counting four.
constexpr std::size_t kLongestQuote = 40;
}  // namespace

std::string quoted(std::string_view text) {
  constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                      '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  std::string out = "'";
  std::size_t i = 0;
  // The size includes the opening quote, so 40 printable characters fit; an escape begun at size
  // 40 still finishes whole, at 44.
  for (; i < text.size() && out.size() <= kLongestQuote; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  out += "'";
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace platform
