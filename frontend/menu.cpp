/*
 * Draws the menu as a filled box with text lines on top, reading the sound and control settings to
 * choose the wording. A redraw can start at any menu row, so a changed setting need not repaint
 * the box or the lines above it.
 */
#include "frontend/menu.h"

#include "content/texts.h"
#include "engine/game_state.h"
#include "platform/screen.h"

namespace frontend {

namespace {

// The box is in pixels, the lines in text rows. With rows eight pixels high, rows 20 to 24 cover
// 152 to 191, inside the frame.
constexpr int kBoxLeft = 53;
constexpr int kBoxTop = 146;
constexpr int kBoxRight = 258;
constexpr int kBoxBottom = 198;

constexpr int kLineColumn = 10;
constexpr int kExitColumn = 8;

}  // namespace

void drawMenuBox(platform::Screen& screen) {
  screen.filledBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, 0);
  screen.boxOutline(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, 3);
}

void drawMenuLines(platform::Screen& screen, const engine::GameState& s, int firstRow) {
  // With firstRow 22 the play and sound lines are skipped, and the control, view and exit lines
  // are written.
  if (firstRow <= kMenuPlayRow) {
    screen.locate(kMenuPlayRow, kLineColumn);
    screen.write(content::kMenuPlay);
  }
  if (firstRow <= kMenuSoundRow) {
    screen.locate(kMenuSoundRow, kLineColumn);
    screen.write(s.soundOn ? content::kMenuSoundOn : content::kMenuSoundOff);
  }
  if (firstRow <= kMenuControlRow) {
    screen.locate(kMenuControlRow, kLineColumn);
    screen.write(s.joystickMode ? content::kMenuJoystick : content::kMenuKeyboard);
  }
  if (firstRow <= kMenuViewRow) {
    screen.locate(kMenuViewRow, kLineColumn);
    screen.write(content::kMenuView);
  }
  // The exit line leaves the cursor where it ends, off the status row.
  screen.locate(kMenuExitRow, kExitColumn);
  screen.write(content::kMenuExit);
}

void drawMenu(platform::Screen& screen, engine::GameState& s) {
  screen.setCursorVisible(false);
  // The box comes first, because its fill would wipe out lines already written.
  drawMenuBox(screen);
  drawMenuLines(screen, s, kMenuPlayRow);
  s.typedCode.clear();
}

}  // namespace frontend
