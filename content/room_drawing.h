#pragma once

#include <string>

#include "content/layout_cursor.h"
#include "content/sprites.h"

namespace platform {
class Screen;
}

namespace content {

// Clears the screen and draws room 1..6: rooms 1 to 5 read their layout list
// at `cursor` and leave it at the next list; the special room reads nothing.
void drawRoom(platform::Screen& screen, int room, LayoutCursor& cursor, const Sprites& sprites);

}  // namespace content
