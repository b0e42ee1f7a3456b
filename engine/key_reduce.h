#pragma once

#include <string>
#include <string_view>

#include "platform/input.h"

namespace engine {

// An extended key polls as a NUL and its scan code; the controls compare the
// scan code alone, so "\0H" (the up arrow) and a typed "H" read the same.
inline std::string reduceKey(std::string_view key) {
  if (key.size() == 2) return std::string(1, key[1]);
  return std::string(key);
}

// A reduced key is the extended key with this scan code (or the letter of it).
inline bool isScan(std::string_view reduced, platform::keys::Scan scan) {
  return reduced.size() == 1 && static_cast<unsigned char>(reduced[0]) == scan;
}

inline bool isEscKey(std::string_view key) {
  return key.size() == 1 && key[0] == platform::keys::kEsc;
}

}  // namespace engine
