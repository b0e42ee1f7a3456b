#include "app/known_folders.h"

namespace app {

// The XDG base directories are read where each folder is used.
std::optional<std::filesystem::path> systemDataFolder() {
  return std::nullopt;
}

std::optional<std::filesystem::path> systemPicturesFolder() {
  return std::nullopt;
}

}  // namespace app
