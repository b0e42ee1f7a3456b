#pragma once

#include "backends/window/scaling_mode.h"
#include "platform/picture.h"

// F12's aspect picture: what a 1280x960 window would show, the picture
// scaled as the window scales it and black around it. Plain C++, so that
// the page saves the same picture.
namespace backends::window {

inline constexpr int kAspectShotWidth = 1280;
inline constexpr int kAspectShotHeight = 960;

// `shown` is the picture as the window shows it (its palette, the overlay
// drawn over it); an empty picture gives an empty one.
platform::Picture aspectShot(const platform::Picture& shown, Scaling scaling);

}  // namespace backends::window
