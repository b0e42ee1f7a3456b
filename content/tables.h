#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The game's built-in tables, indexed by room 1..6 (6 is the special room),
// robot 1..3 and key 1..keyCount. The values themselves live in tables.cpp in
// the order the game reads them.
namespace content {

inline constexpr int kRooms = 6;
inline constexpr int kSpecialRoom = 6;
inline constexpr int kMaxKeys = 20;

struct Position {
  int x = 0;
  int y = 0;
};

// The seven sprite outline strings, 1..7.
std::string_view spriteString(int number);
inline std::string_view manIcon() {
  return spriteString(7);
}

Position heroStart(int room);
Position robotStart(int room, int robot);
std::string_view roomName(int room);
int keyCount(int room);
Position keyPosition(int room, int key);

}  // namespace content
