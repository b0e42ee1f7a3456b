#pragma once

#include <array>
#include <cstdint>

#include "app/settings/settings.h"
#include "platform/changed_area.h"
#include "platform/picture.h"

namespace platform {
class Screen;
}

// What the player sees for the screen's colour numbers, by the `palette`
// setting. Only the picture shown changes: the screen, traces and headless
// shots keep the game's colour numbers. Plain C++, shared with the page.
namespace backends::window {

using app::settings::Palette;

struct PaletteColours {
  // What each of the 16 colours shows as: the background of the graphics
  // screen, and the text screen's ink and paper.
  std::array<std::uint32_t, 16> colours{};
  // The colour numbers that graphics pixel values 1, 2 and 3 show.
  std::array<int, 3> pixelColours{};
};

const PaletteColours& paletteColours(Palette palette);

// What a graphics pixel of `value` (0 shows the background) looks like.
std::uint32_t palettePixelRgb(Palette palette, int value, int background);
// One of the 16 standard colours' RGB as `palette` shows it; anything else
// is left as it is.
std::uint32_t paletteRgb(Palette palette, std::uint32_t standardRgb);

// What was drawn over `under` (already in `palette`) in the standard colours
// inside `area` of `drawn` (a copy of `under` with the drawing on it), turned
// into `palette` too: the pixels that differ from `under`. No palette shows
// a standard colour as another one, so nothing drawn is lost this way.
void drawnInPalette(platform::Picture& drawn, const platform::Picture& under,
                    const platform::PictureRect& area, Palette palette);

// The screen's picture as `palette` shows it (platform::render for the
// standard palette).
platform::Picture renderInPalette(const platform::Screen& screen, Palette palette);

}  // namespace backends::window
