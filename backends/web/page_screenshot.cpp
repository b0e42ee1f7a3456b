/*
 * Picks the picture to save: the raw shape renders the screen afresh and ignores `shown`; any
 * other shape scales `shown` by the settings.
 */
#include "backends/web/page_screenshot.h"

#include "backends/window/shot_picture.h"

namespace backends::web {

platform::Picture screenshotPicture(const platform::Screen& screen, const platform::Picture& shown,
                                    const app::settings::Settings& settings) {
  if (settings.screenshot == app::settings::ScreenshotShape::Raw) return platform::render(screen);
  return backends::window::aspectShot(shown, settings.scaling);
}

}  // namespace backends::web
