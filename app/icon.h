#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bit_block.h"

// The program's icon: a figure of the game in its own colours, outlined in
// the game's black one of its own pixels wide (across and corner to corner),
// so that it shows on a light background as well as on a dark one. The
// outlined figure sits on a clear square, blown up by the largest whole
// number that fits, with sharp edges, and centred (an odd pixel of room goes
// to the right and the bottom).
namespace app {

struct IconImage {
  int size = 0;                     // width and height in pixels
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB per pixel, rows from the top
};

// The whole-number scale the outlined figure gets in a square of `size`
// pixels (at least 1: a square smaller than it crops it evenly).
int iconScale(const platform::BitBlock& figure, int size);

// Colour 0 is clear, colours 1 to 3 are the palette's, fully opaque; the
// outline is opaque black.
IconImage drawIcon(const platform::BitBlock& figure, int size);

// The same picture as a scalable SVG: a square of twice the outlined
// figure's larger side, one rectangle per run of equal pixels in a row.
std::string drawIconSvg(const platform::BitBlock& figure);

}  // namespace app
