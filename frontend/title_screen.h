#pragma once

namespace platform {
class Platform;
class Sound;
}  // namespace platform

namespace content {
struct Sprites;
}

namespace engine {
struct GameState;
}

namespace frontend {

// Queues the four strings of the title tune; the sound switch has no say.
void playTitleTune(platform::Sound& sound);

// Builds the title screen on the cleared graphics screen: the words, the
// little scene, the menu box with its lines, the hero at his start, and the
// title tune playing behind it.
void drawTitle(platform::Platform& platform, const content::Sprites& sprites, engine::GameState& s);

}  // namespace frontend
