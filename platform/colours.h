#pragma once

#include <cstdint>

namespace platform {

// RGB of what a pixel value or text cell shows.
std::uint32_t backgroundRgb(int colour);            // the 16 standard CGA colours
std::uint32_t pixelRgb(int value, int background);  // value 0 shows the background

}  // namespace platform
