#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/picture.h"

namespace testing_support {

// The colour at (x, y) of a picture as a window shows it.
inline std::uint32_t at(const platform::Picture& p, int x, int y) {
  return p.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
               static_cast<std::size_t>(x)];
}

// A colour as six hex digits, for messages that say which colour was seen.
inline std::string hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(v));
  return buf;
}

}  // namespace testing_support
