#pragma once

#include <filesystem>
#include <string>

#include "platform/icon.h"
#include "platform/picture.h"

namespace platform::harness {

// Writes the picture as an 8-bit RGB PNG. On failure returns false and, when
// `error` is given, says why in a line for the player.
bool writePng(const Picture& picture, const std::filesystem::path& path,
              std::string* error = nullptr);

// Writes the icon as an 8-bit RGBA PNG, its clear pixels transparent.
bool writePng(const IconImage& icon, const std::filesystem::path& path,
              std::string* error = nullptr);

}  // namespace platform::harness
