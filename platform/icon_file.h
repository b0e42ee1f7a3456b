#pragma once

#include <string>
#include <vector>

#include "platform/icon.h"

// The icon as a Windows .ico file, the form a program's resources carry:
// one 32-bit image with its alpha and its mask for each size.
namespace platform {

// The .ico file's bytes for images of 1 to 256 pixels a side.
std::string icoFile(const std::vector<IconImage>& images);

}  // namespace platform
