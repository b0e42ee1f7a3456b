#pragma once

#include "platform/screen.h"

// How the rules of play read the screen. Every rule looks at the colour of
// a pixel; there is no map of the room besides the picture itself.
namespace content {

// What a colour means to Rix and the robots.
enum class Meaning : int {
  OffScreen = -1,
  Empty = 0,
  Ladder = 1,  // ladders, and the keys, which are drawn in the same colour
  Slide = 2,   // slides, and the elevator shafts' outlines
  Solid = 3,   // floors, platforms, the ledge and the bars
};

constexpr int colourOf(Meaning meaning) {
  return static_cast<int>(meaning);
}

inline Meaning meaningAt(const platform::Screen& screen, int x, int y) {
  return static_cast<Meaning>(screen.readPixel(x, y));
}

// Slides and platforms carry a robot; it turns at anything else.
constexpr bool carriesRobot(Meaning meaning) {
  return meaning == Meaning::Slide || meaning == Meaning::Solid;
}

// The points at which a figure's block (Rix, a robot, a key), placed at x,
// y, is probed, as offsets from x and y.
inline constexpr int kCentreColumn = 3;
inline constexpr int kAboveHeadRow = -1;
inline constexpr int kShinRow = 10;
inline constexpr int kFootRow = 11;     // a key's foot pixel shows here
inline constexpr int kSupportRow = 12;  // the row a figure stands on
inline constexpr int kBelowSupportRow = 13;

// A fall that would take Rix's heroY past this line drops him out of the room.
inline constexpr int kDropLine = 180;

// A stick reading below kStickLow or above kStickHigh pushes that way; in
// between, on either axis, the stick is at rest.
inline constexpr int kStickLow = 20;
inline constexpr int kStickHigh = 120;

// Room 3's elevators carry Rix between these heroY.
inline constexpr int kShaftTopRow = 55;
inline constexpr int kShaftBottomRow = 177;

// A room's oxygen lasts this many ticks.
inline constexpr int kOxygenLimit = 3000;

}  // namespace content
