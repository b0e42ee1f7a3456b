#pragma once

#include <string>

namespace content {

// The outline string of a ladder of `frames` stacked 7x4 rung boxes, drawn
// down from its top-left pixel: "C" and the colour, then one "R6D3L6U3D3"
// per frame, so the rails stand six pixels apart with a rung every third row.
std::string ladderOutline(int frames, int colour = 1);

}  // namespace content
