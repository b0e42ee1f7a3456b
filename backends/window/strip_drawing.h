#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "backends/window/key_strip.h"
#include "platform/changed_area.h"
#include "platform/picture.h"

// The key strip as the window draws it over the picture: each key's name in
// the game's 8x8 font on a black band, the keys in cyan and the selected one
// in white (outside play, where the pad moves along it). It lies where the wait it answers leaves
// the picture free.
namespace backends::window {

// Where the strip and each of its keys lie on a picture, in picture pixels.
struct StripLayout {
  platform::PictureRect area;
  std::vector<platform::PictureRect> keys;  // in the order of the strip's keys

  bool operator==(const StripLayout&) const = default;
};

StripLayout layOutStrip(const KeyStrip& strip, int pictureWidth, int pictureHeight);

// Draws the strip as laid out; returns the part of the picture it covered.
platform::PictureRect drawStrip(platform::Picture& picture, const KeyStrip& strip,
                                const StripLayout& layout);

// The key at a point of the picture, if one is there.
std::optional<std::size_t> stripKeyAt(const StripLayout& layout, int x, int y);

}  // namespace backends::window
