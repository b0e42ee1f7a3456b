#pragma once

#include "app/settings/settings.h"
#include "backends/window/letterbox.h"

// The three ways the picture can fill the window (the `scaling` setting).
namespace backends::window {

using app::settings::Scaling;

// Where a `picW` x `picH` picture goes in an output of `outW` x `outH`:
// sharp and nearest fill the 4:3 box; integer takes whole multiples with no
// stretch (the 640-wide text screen's pixels stay half as wide as tall).
Box boxForScaling(Scaling scaling, int outW, int outH, int picW, int picH);

// Whether the last step into the box is smooth (only sharp's is).
inline bool smoothsLastStep(Scaling scaling) {
  return scaling == Scaling::Sharp;
}

}  // namespace backends::window
