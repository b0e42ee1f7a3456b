#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where HS.DAT is kept. From a terminal: the current folder, or the one
// --score-dir names. Started from the desktop's menu (--user-scores): the
// player's own data folder, made on first use.
namespace app {

// $XDG_DATA_HOME/mopster, or $HOME/.local/share/mopster when XDG_DATA_HOME is
// unset, empty or not an absolute path (as the XDG base directory rules say).
// Nothing when neither gives an absolute folder.
std::optional<std::filesystem::path> userDataFolder(const char* xdgDataHome, const char* home);

// The folder ready for HS.DAT: missing folders on the way are made, each
// private to the player (mode 0700), and the folder itself must be a folder
// of the player's that no one else can write into, so nobody else can plant
// a file or a link where the game writes. On success returns the folder's
// real path; otherwise nothing, with `problem` saying why in a line.
std::optional<std::filesystem::path> prepareUserFolder(const std::filesystem::path& folder,
                                                       std::string& problem);

// The folder --score-dir names: it must exist already and be a folder.
std::optional<std::filesystem::path> checkScoreDir(const std::filesystem::path& folder,
                                                   std::string& problem);

}  // namespace app
