#pragma once

#include <optional>

#include "platform/changed_area.h"
#include "platform/picture.h"

// What the window draws over the game's picture and nowhere else: the
// blinking text cursor and the pause notice. The emulated screen, which the
// rules of play read, never holds either.
namespace backends::window {

// Where the game has the text cursor showing: row 1..25, column 1..40 on the
// graphics grid or 1..80 on the text screen.
struct CursorCell {
  int row = 1;
  int column = 1;
  bool operator==(const CursorCell&) const = default;
};

// The PC's blink: 16 frames on, 16 off at 60 frames a second.
inline constexpr double kCursorBlinkMs = 16 * 1000.0 / 60.0;
bool cursorShowsAt(double wallMs);

// The underline in the bottom two pixel rows of the cursor's cell, in the
// colour of text (white on the graphics screen, light grey on the text screen).
// Both return the part of the picture they drew on.
platform::PictureRect drawCursor(platform::Picture& picture, const CursorCell& cell);

// "PAUSED" and how to go on, in a framed box in the middle of the picture.
platform::PictureRect drawPausedNotice(platform::Picture& picture);

// The picture as the window shows it: `picture` with the cursor (when it
// shows) and the pause notice over it.
platform::Picture withOverlay(const platform::Picture& picture, std::optional<CursorCell> cursor,
                              bool paused);

}  // namespace backends::window
