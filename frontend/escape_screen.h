#pragma once

namespace platform {
class Platform;
}

namespace content {
struct Sprites;
}

namespace engine {
struct GameState;
}

namespace frontend {

// The hero has escaped: the congratulations, the title tune whatever the
// sound switch says, and the halftime show of the level.
void runEscapeScreen(platform::Platform& platform, const content::Sprites& sprites,
                     const engine::GameState& s);

// After a show: back to room 1's layout with a man more, one level higher.
void levelUp(platform::Platform& platform, engine::GameState& s);

}  // namespace frontend
