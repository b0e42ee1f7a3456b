#include "backends/window/overlay.h"
#include "backends/window/sdl_backend_impl.h"

namespace backends::window {

void SdlBackend::Impl::redrawIfNeeded() {
  if (wallMs() < redrawUntilMs) {
    window->redraw();
  } else {
    window->redrawIfNeeded();
  }
}

// What is drawn over the picture: the cursor where the game shows it (when
// it blinks on), the key strip and the pause notice. Returns the part covered.
platform::PictureRect SdlBackend::Impl::drawOverlay(platform::Picture& picture) {
  cursorShown = screen && screen->cursorVisible() && cursorShowsAt(wallMs());
  platform::PictureRect covered;
  if (cursorShown) covered = drawCursor(picture, {screen->cursorRow(), screen->cursorColumn()});
  if (stripVisibility.shown()) {
    stripLayout = layOutStrip(strip, picture.width, picture.height);
    stripPicture = {picture.width, picture.height};
    const platform::PictureRect drawn = drawStrip(picture, strip, stripLayout);
    covered = covered.empty() ? drawn : platform::unite(covered, drawn);
  }
  if (paused) {
    const platform::PictureRect notice = drawPausedNotice(picture);
    covered = covered.empty() ? notice : platform::unite(covered, notice);
  }
  return covered;
}

bool SdlBackend::Impl::overlayWanted() const {
  return (screen && screen->cursorVisible()) || paused || stripVisibility.shown();
}

// The window draws an overlay only while there is one to draw.
void SdlBackend::Impl::wantOverlay(bool wanted) {
  if (wanted == overlaySet) return;
  overlaySet = wanted;
  if (wanted) {
    window->setOverlay([this](platform::Picture& picture) { return drawOverlay(picture); });
  } else {
    window->setOverlay(nullptr);
  }
}

// The overlay may look different now.
void SdlBackend::Impl::showFrame() {
  wantOverlay(overlayWanted());
  if (overlaySet) window->overlayChanged();
}

}  // namespace backends::window
