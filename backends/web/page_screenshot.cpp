#include "backends/web/page_screenshot.h"

namespace backends::web {

platform::Picture screenshotPicture(const platform::Screen& screen,
                                    app::settings::ScreenshotShape shape) {
  switch (shape) {
    case app::settings::ScreenshotShape::Raw:
      break;
    case app::settings::ScreenshotShape::Aspect:
      // The window's 4:3 picture is not shared with the page yet: the page
      // saves the screen's own pixels for both shapes until it is.
      break;
  }
  return platform::render(screen);
}

}  // namespace backends::web
