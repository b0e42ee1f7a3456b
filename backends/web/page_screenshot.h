#pragma once

#include "app/settings/settings.h"
#include "platform/picture.h"
#include "platform/screen.h"

// What F12 and the Screenshot button save: the screen's picture in the shape
// the settings ask for, without the cursor or the pause notice.
namespace backends::web {

platform::Picture screenshotPicture(const platform::Screen& screen,
                                    app::settings::ScreenshotShape shape);

}  // namespace backends::web
