#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/key_buffer.h"

// Keyboard and joystick as the game polls them.
namespace platform {

// Key texts: "" for no key, one character for an ordinary key, or a NUL and
// the scan code for an extended key.
namespace keys {
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
enum Scan : unsigned char {
  kF1 = 59,  // F1..F10 are 59..68
  kHome = 71,
  kUp = 72,
  kPgUp = 73,
  kLeft = 75,
  kRight = 77,
  kEnd = 79,
  kDown = 80,
  kPgDn = 81,
  kIns = 82,
  kDel = 83,
};
inline std::string extended(unsigned char scan) {
  return std::string(1, '\0') + char(scan);
}
inline std::string ordinary(char c) {
  return std::string(1, c);
}
}  // namespace keys

// Joystick A as the hardware reports it now. Axis readings are 0..255 with
// the rest position inside 20..120.
struct StickState {
  bool present = false;
  int x = 0;
  int y = 0;
  bool button1 = false;
};

}  // namespace platform
