#pragma once

#include <string>

namespace frontend {

// The outline of a ladder drawn from the pen down: `frames` stacked 7x4
// frames in `colour`, rails six pixels apart and a rung every three rows.
inline std::string ladderOutline(int colour, int frames) {
  std::string outline = "C" + std::to_string(colour);
  for (int i = 0; i < frames; ++i) outline += "R6D3L6U3D3";
  return outline;
}

}  // namespace frontend
