#pragma once

#include <functional>
#include <string>

// Where the program says things to the player: a line each (what went wrong
// and what the game does about it). The program writes them to stderr behind
// "mopster: "; tests keep them in a list.
namespace platform {

using Say = std::function<void(const std::string& line)>;

void sayOnStderr(const std::string& line);

}  // namespace platform
