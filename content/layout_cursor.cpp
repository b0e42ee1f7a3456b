/*
 * Reads the layout lists through a cursor that is just an index into one sequence; past the end,
 * reads give an empty text and leave it in place.
 */
#include <charconv>

#include "content/layout_cursor.h"
#include "content/layout_lists.h"

namespace content {

std::size_t layoutItemCount() {
  return layoutSequence().size();
}

std::string_view layoutItem(std::size_t i) {
  auto items = layoutSequence();
  return i < items.size() ? items[i] : std::string_view{};
}

int layoutNumber(std::string_view item) {
  int value = 0;
  auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
  // The whole item must parse: "12x" stops at the x and reads as 0.
  if (error != std::errc{} || end != item.data() + item.size()) return 0;
  return value;
}

bool layoutAtEnd(const LayoutCursor& cursor) {
  return cursor.item >= layoutItemCount();
}

std::string_view readLayoutItem(LayoutCursor& cursor) {
  if (layoutAtEnd(cursor)) return {};
  return layoutItem(cursor.item++);
}

void positionLayoutCursor(LayoutCursor& cursor, int room, std::string& typedCode) {
  cursor = firstLayout();
  typedCode.clear();
  if (room < 2 || room > 5) return;
  for (int skipped = 0; skipped < room - 1; ++skipped) {
    // The condition does the reading; for room 3 the cursor ends just after the second "E".
    while (!layoutAtEnd(cursor) && readLayoutItem(cursor) != "E") {
    }
  }
}

}  // namespace content
