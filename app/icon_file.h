#pragma once

#include <string>
#include <vector>

#include "app/icon.h"

// The icon as a Windows .ico file, the form a program's resources carry:
// one 32-bit image with its alpha and its mask for each size.
namespace app {

// The .ico file's bytes for images of 1 to 256 pixels a side.
std::string icoFile(const std::vector<IconImage>& images);

}  // namespace app
