#pragma once

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "content/layout_cursor.h"
#include "content/room_drawing.h"
#include "content/sprites.h"
#include "platform/screen.h"

namespace content_test {

using namespace content;

// The elements of one room's list, taken apart item by item so that tests
// can check each drawn element against the rules of the room.
struct RoomLayout {
  bool floor = false;
  std::vector<std::array<int, 3>> platforms;  // x1, y, x2
  std::vector<std::array<int, 3>> ladders;    // x, top, bottom
  std::vector<std::array<int, 4>> slides;     // x, y, length, direction
};

inline int itemNumber(std::string_view s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// The five lists of rooms 1..5, index 0 for room 1.
inline std::vector<RoomLayout> roomLayouts() {
  std::vector<RoomLayout> rooms;
  std::size_t i = 0;
  const std::size_t n = layoutItemCount();
  while (i < n) {
    RoomLayout room;
    room.floor = layoutItem(i++) == "1";
    while (i < n && layoutItem(i) != "E") {
      const std::string_view code = layoutItem(i++);
      const std::size_t width = code == "S" ? 4 : 3;
      while (i < n && layoutItem(i) != "999") {
        std::array<int, 4> v{};
        for (std::size_t k = 0; k < width && i < n; ++k) v[k] = itemNumber(layoutItem(i++));
        if (code == "P") room.platforms.push_back({v[0], v[1], v[2]});
        if (code == "L") room.ladders.push_back({v[0], v[1], v[2]});
        if (code == "S") room.slides.push_back(v);
      }
      ++i;  // the 999
    }
    ++i;  // the "E"
    rooms.push_back(room);
  }
  return rooms;
}

// A graphics screen with the sprites built and room r drawn from its own list.
struct DrawnRoom {
  platform::Screen screen;
  Sprites sprites;
  LayoutCursor cursor;

  explicit DrawnRoom(int room) {
    screen.enterGraphics();
    sprites = buildSprites(screen);
    std::string code;
    positionLayoutCursor(cursor, room, code);
    drawRoom(screen, room, cursor, sprites);
  }
  int at(int x, int y) const { return screen.readPixel(x, y); }
};

}  // namespace content_test
