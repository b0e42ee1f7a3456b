#include <cmath>

#include "backends/window/sdl_backend_impl.h"

namespace backends::window {

// Seen before anything else takes them: a real key sends the strip away and
// goes on to the game; a touch or a left click brings the strip up, or types
// the key under it.
bool SdlBackend::Impl::stripEvent(const SDL_Event& e, platform::Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat) return false;
      if (stripVisibility.shown()) {
        stripVisibility.keyPressed();
        showFrame();
      } else {
        stripVisibility.keyPressed();
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
      // A touch comes as a finger; SDL's mouse copy of it is left out.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      stripPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y), input);
      return true;
    case SDL_FINGERDOWN: {
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window->sdlWindow(), &w, &h);
      stripPointer(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h), input);
      return true;
    }
    default:
      return false;
  }
}

// Outside play the D-pad moves along the strip and A types the selected key
// as it comes up, so that play never starts with A held. In play the pad
// plays. Back and Start keep their meaning everywhere.
bool SdlBackend::Impl::stripPadButton(SDL_GameControllerButton button, bool down,
                                      platform::Input& input) {
  if (button == SDL_CONTROLLER_BUTTON_BACK || button == SDL_CONTROLLER_BUTTON_START) return false;
  if (strip.what() == platform::Awaiting::Play) {
    stripTypeOnRelease = false;
    return false;
  }
  if (!down) {
    if (button == SDL_CONTROLLER_BUTTON_A && stripTypeOnRelease) {
      stripTypeOnRelease = false;
      typeOnStrip(strip.selected(), input);
    }
    return true;
  }
  if (!stripVisibility.padButton()) {
    showFrame();
    return true;
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      strip.move(StripMove::Left);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      strip.move(StripMove::Right);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      strip.move(StripMove::Up);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      strip.move(StripMove::Down);
      break;
    case SDL_CONTROLLER_BUTTON_A:
      stripTypeOnRelease = true;
      break;
    default:
      break;
  }
  showFrame();
  return true;
}

// A point of the window, in its own units, on the strip as it is drawn.
void SdlBackend::Impl::stripPointer(float windowX, float windowY, platform::Input& input) {
  const bool acts = stripVisibility.touched();
  showFrame();
  if (!acts || stripPicture.w <= 0 || stripPicture.h <= 0) return;
  int w = 0;
  int h = 0;
  int pixelsW = 0;
  int pixelsH = 0;
  SDL_GetWindowSize(window->sdlWindow(), &w, &h);
  SDL_GetWindowSizeInPixels(window->sdlWindow(), &pixelsW, &pixelsH);
  const Box box = window->pictureBox();
  if (w <= 0 || h <= 0 || box.w <= 0 || box.h <= 0) return;
  const double x = static_cast<double>(windowX) * pixelsW / w;
  const double y = static_cast<double>(windowY) * pixelsH / h;
  const auto pictureX = static_cast<int>(std::floor((x - box.x) * stripPicture.w / box.w));
  const auto pictureY = static_cast<int>(std::floor((y - box.y) * stripPicture.h / box.h));
  stripLayout = layOutStrip(strip, stripPicture.w, stripPicture.h);
  if (auto key = stripKeyAt(stripLayout, pictureX, pictureY)) {
    strip.select(*key);
    typeOnStrip(*key, input);
  }
}

void SdlBackend::Impl::typeOnStrip(std::optional<std::size_t> key, platform::Input& input) {
  const std::optional<StripTyped> typed = key ? strip.type(*key) : std::nullopt;
  if (typed && typed->action == StripAction::Type) input.keys.push(typed->text);
  if (typed && typed->action == StripAction::Pause) pauseAsked = true;
  showFrame();
}

}  // namespace backends::window
