#pragma once

#include <cstddef>
#include <span>

#include "backends/window/stick_mapping.h"

// A game pad as the browser's Gamepad API reports it, in its standard
// layout, read as the window reads a game controller.
namespace backends::web {

// Start in the standard layout: it pauses, as on the window's pads.
inline constexpr std::size_t kStartButton = 9;

// Standard layout: axes 0 and 1 the left stick (-1..1, y grows downward),
// button 0 the bottom face button, 12..15 the D-pad up, down, left, right.
backends::window::PadReading padFromGamepad(std::span<const double> axes,
                                            std::span<const bool> buttons);

}  // namespace backends::web
