#pragma once

#include <filesystem>
#include <optional>

// The folders a system names for every program: on Windows the roaming
// application data (%APPDATA%) and the Pictures folder; none on a system
// where the program follows its own rules (the XDG base directories).
namespace app {

// The folder that holds each program's folder of the player's data.
std::optional<std::filesystem::path> systemDataFolder();

// The player's Pictures folder.
std::optional<std::filesystem::path> systemPicturesFolder();

}  // namespace app
