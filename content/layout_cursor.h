#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The room layout lists of rooms 1 to 5, one after another: a floor flag,
// sections opened by "P", "L" or "S" and closed by 999, and "E" at the end.
namespace content {

// The read position in the layout lists: the item the next drawing reads.
struct LayoutCursor {
  std::size_t item = 0;
  bool operator==(const LayoutCursor&) const = default;
};

// Number of items in the whole sequence, and item i as its text ("P", "999", "-1").
std::size_t layoutItemCount();
std::string_view layoutItem(std::size_t i);

// An item read as a number; an item that is not a whole number reads as 0.
int layoutNumber(std::string_view item);

// True once the cursor has read the last item: nothing more is read.
bool layoutAtEnd(const LayoutCursor& cursor);
// The item at the cursor, which then moves on; "" once at the end.
std::string_view readLayoutItem(LayoutCursor& cursor);

// The cursor at the first list (room 1).
inline LayoutCursor firstLayout() {
  return {};
}

// Moves the cursor to room r's list, 2 <= r <= 5, by reading r - 1 lists
// item by item up to their "E". Sets the cursor to the first list and
// empties typedCode (the room-start code is used up); for r = 6 only that.
void positionLayoutCursor(LayoutCursor& cursor, int room, std::string& typedCode);

}  // namespace content
