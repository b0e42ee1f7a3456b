#pragma once

#include <vector>

#include "backends/window/letterbox.h"
#include "backends/window/scaling_mode.h"
#include "platform/changed_area.h"
#include "platform/picture.h"

// A way of putting the picture into the window: drawn by the CPU straight
// into the window's own pixels, or uploaded to the GPU and scaled there.
namespace backends::window {

enum class PresentPath { Surface, Texture };

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual PresentPath path() const = 0;
  // Shows `picture`, which differs from the last one shown only inside
  // `changed` (picture pixels). Nothing is shown when `changed` is empty.
  virtual void show(const platform::Picture& picture,
                    const std::vector<platform::PictureRect>& changed) = 0;
  // Shows `picture` again, whole: the window was exposed or resized.
  virtual void redraw(const platform::Picture& picture) = 0;
  // The window's size or mode changed: what was drawn for the old one is gone.
  virtual void resized() = 0;
  // The renderer lost its textures (a GPU reset).
  virtual void lostTextures() {}
  // What the window shows now, at the drawable's size; for tests.
  virtual platform::Picture readBack(const platform::Picture& picture) = 0;
  // The box the picture fills.
  virtual Box pictureBox() const = 0;
  // The window rectangles the last show or redraw sent to the screen; for tests.
  virtual std::vector<Box> lastUpdate() const = 0;

  // How the picture fills the window; the next present follows it.
  void setScaling(Scaling scaling) {
    scaling_ = scaling;
    resized();
  }
  Scaling scaling() const { return scaling_; }

 protected:
  Scaling scaling_ = Scaling::Sharp;
};

}  // namespace backends::window
