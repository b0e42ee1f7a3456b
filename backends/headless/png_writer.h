#pragma once

#include <filesystem>
#include <string>

#include "app/icon.h"
#include "platform/picture.h"

namespace backends::headless {

// Writes the picture as an 8-bit RGB PNG. On failure returns false and, when
// `error` is given, says why in a line for the player.
bool writePng(const platform::Picture& picture, const std::filesystem::path& path,
              std::string* error = nullptr);

// Writes the icon as an 8-bit RGBA PNG, its clear pixels transparent.
bool writePng(const app::IconImage& icon, const std::filesystem::path& path,
              std::string* error = nullptr);

}  // namespace backends::headless
