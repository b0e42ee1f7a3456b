#pragma once

namespace platform {
class Screen;
}

namespace engine {
struct GameState;
}

namespace frontend {

// The rows of the menu lines inside the menu box.
inline constexpr int kMenuPlayRow = 20;
inline constexpr int kMenuSoundRow = 21;
inline constexpr int kMenuControlRow = 22;
inline constexpr int kMenuViewRow = 23;
inline constexpr int kMenuExitRow = 24;

// The black box with its white frame at the bottom of whatever is on screen.
void drawMenuBox(platform::Screen& screen);

// The menu lines from `firstRow` (20 to 24) down, each in the form for the
// current sound and control settings.
void drawMenuLines(platform::Screen& screen, const engine::GameState& s, int firstRow);

// The whole menu: the cursor hidden, the box, every line, and the room-start
// code typed so far forgotten.
void drawMenu(platform::Screen& screen, engine::GameState& s);

}  // namespace frontend
