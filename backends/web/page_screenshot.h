#pragma once

#include "app/settings/settings.h"
#include "platform/picture.h"
#include "platform/screen.h"

// What F12 and the Screenshot button save, as the window's F12 does: for
// screenshot = aspect the picture as the window shows it (`shown`: in its
// palette, with the cursor or the pause notice when they show) at 1280x960,
// scaled by the scaling setting; for raw the screen's own pixels.
namespace backends::web {

platform::Picture screenshotPicture(const platform::Screen& screen, const platform::Picture& shown,
                                    const app::settings::Settings& settings);

}  // namespace backends::web
