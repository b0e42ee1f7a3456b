#pragma once

namespace platform {
class Screen;
}

namespace frontend {

// The 80-column page of story, controls and credits, built on page 0 while
// the blank page 1 is shown and then brought into view at once. It stays up
// while the high scores load.
void showInstructions(platform::Screen& screen);

}  // namespace frontend
