#pragma once

namespace platform {
class Platform;
}

namespace engine {
struct GameState;
}

namespace frontend {

// A new game: the state a game starts from, then the level question, which
// only a digit from 1 to 5 answers. Leaves `level` at the answer with the
// level's robot settings applied.
void startGame(platform::Platform& platform, engine::GameState& s);

// The robots' speed, chase, beam and range for the current level (levels
// above 5 play as 5).
void applyLevelTable(platform::Platform& platform, engine::GameState& s);

}  // namespace frontend
