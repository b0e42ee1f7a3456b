#include "content/room_drawing.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "content/movers.h"
#include "content/scenery.h"
#include "content/screen_rules.h"
#include "content/tables.h"
#include "platform/screen.h"

namespace content {
namespace {

constexpr int kPlatformColour = colourOf(Meaning::Solid);
constexpr int kSlideColour = colourOf(Meaning::Slide);
constexpr int kLadderColour = colourOf(Meaning::Ladder);
constexpr int kEndOfSection = 999;
constexpr int kElevatorRoom = 3;
constexpr int kMoverRoom = 5;

constexpr std::array<int, 3> kShaftLeftX{52, 152, 252};

// The special room's words, one text row each from row 1.
constexpr std::array<std::string_view, 11> kSpecialRoomText{
    "   Welcome to the SPECIAL Room !!! This",
    "is a secret coridoor between rooms. You",
    "may get many extra men & points here...",
    "when you first start this program , you",
    "may start on any room by typing the ",
    "Following....",
    "",
    "             RIXn",
    "",
    "   Where n equals the room number.",
    "Then press `P' to start in that room.",
};

// Reads the numbers of one element of a section; false when the section has
// ended at its 999 (or the lists have run out).
template <std::size_t N>
bool readElement(LayoutCursor& cursor, std::array<int, N>& values) {
  for (std::size_t i = 0; i < N; ++i) {
    if (layoutAtEnd(cursor)) return false;
    values[i] = layoutNumber(readLayoutItem(cursor));
    if (i == 0 && values[0] == kEndOfSection) return false;
  }
  return true;
}

void drawPlatforms(platform::Screen& screen, LayoutCursor& cursor) {
  std::array<int, 3> p{};
  while (readElement(cursor, p)) {
    const auto [x1, y, x2] = p;
    drawPlatform(screen, x1, y, x2);
  }
}

// The ladder's first rung lies on its platform's second row; the start pixel
// is set in slide colour and then painted over by the first rung.
void drawLadders(platform::Screen& screen, LayoutCursor& cursor) {
  std::array<int, 3> l{};
  while (readElement(cursor, l)) {
    const auto [x, top, bottom] = l;
    const int span = bottom - top;
    const int frames = (span >= 0 ? span / 3 : -((-span + 2) / 3)) + 1;
    drawLadder(screen, x, top, frames, kLadderColour, kSlideColour);
    screen.line(x, bottom, x + 6, bottom, kLadderColour);
  }
}

void drawSlides(platform::Screen& screen, LayoutCursor& cursor) {
  std::array<int, 4> sl{};
  while (readElement(cursor, sl)) {
    const auto [x, y, length, direction] = sl;
    const int run = length * direction;
    for (int c = x; c <= x + 4; c += 2) screen.line(c, y, c + run, y + length, kSlideColour);
    screen.line(x, y, x + 4, y, kSlideColour);
    screen.line(x + run, y + length, x + run + 4, y + length, kSlideColour);
  }
}

void drawList(platform::Screen& screen, LayoutCursor& cursor) {
  if (layoutAtEnd(cursor)) return;
  if (layoutNumber(readLayoutItem(cursor)) == 1) screen.line(0, 191, 319, 191, kPlatformColour);
  while (!layoutAtEnd(cursor)) {
    const std::string_view code = readLayoutItem(cursor);
    if (code == "P") {
      drawPlatforms(screen, cursor);
    } else if (code == "L") {
      drawLadders(screen, cursor);
    } else if (code == "S") {
      drawSlides(screen, cursor);
    } else {
      return;
    }
  }
}

void drawElevatorShafts(platform::Screen& screen) {
  for (int x : kShaftLeftX) screen.boxOutline(x, 50, x + 16, 189, kSlideColour);
}

void drawMoversAndRamp(platform::Screen& screen, const Sprites& sprites) {
  for (const MoverBar& bar : kMoverBars) {
    screen.place(bar.startX, bar.row, sprites.barBlock, platform::PlaceMode::Xor);
  }
  screen.line(157, 81, 203, 74, kPlatformColour);
  screen.line(157, 82, 203, 75, kPlatformColour);
}

// The floor has two gaps to drop through, at x 51..59 and 261..269.
void drawSpecialRoom(platform::Screen& screen) {
  screen.line(0, 191, 50, 191, kPlatformColour);
  screen.line(60, 191, 260, 191, kPlatformColour);
  screen.line(270, 191, 319, 191, kPlatformColour);
  screen.line(0, 140, 319, 140, kPlatformColour);
  screen.line(0, 141, 319, 141, kPlatformColour);

  screen.setCursorVisible(false);
  screen.locate(1, 1);
  for (std::string_view text : kSpecialRoomText) screen.write(text, true);

  // Down from the platform to the floor; the extra rung at 178 lies just
  // above the head of Rix standing on the floor.
  drawLadder(screen, 157, 141, 14, kLadderColour, kLadderColour);
  screen.line(157, 178, 163, 178, kLadderColour);
}

}  // namespace

void drawRoom(platform::Screen& screen, int room, LayoutCursor& cursor, const Sprites& sprites) {
  screen.clear();
  if (room == kElevatorRoom) drawElevatorShafts(screen);
  if (room == kMoverRoom) drawMoversAndRamp(screen, sprites);
  if (room == kSpecialRoom) {
    drawSpecialRoom(screen);
    return;
  }
  drawList(screen, cursor);
}

}  // namespace content
