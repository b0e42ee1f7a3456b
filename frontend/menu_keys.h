#pragma once

#include <string_view>

namespace platform {
class Platform;
}

namespace engine {
struct GameState;
}

namespace frontend {

// What the menu does next after a key.
enum class MenuAction {
  Exit,       // the text screen is back; the program ends
  Play,       // a game starts with the level question
  View,       // the high-score table, then the menu again
  WaitAgain,  // the menu waits for the next key
};

// The menu's key handler: Esc, S, C, P and V in either case; any other key
// goes into the room-start code.
MenuAction handleMenuKey(platform::Platform& platform, engine::GameState& s, std::string_view key);

}  // namespace frontend
