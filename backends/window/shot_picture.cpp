/*
 * Scales a picture into a fixed-size black picture, taking its box and smoothing from the scaling
 * mode.
 */
#include "backends/window/shot_picture.h"

#include <cstddef>

#include "backends/window/sharp_scaler.h"

namespace backends::window {

platform::Picture aspectShot(const platform::Picture& shown, Scaling scaling) {
  // Each side is widened before multiplying, so a large picture cannot overflow int; a negative
  // side gives a meaningless count, but the next line rejects it by sign.
  const auto count = static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height);
  if (shown.width <= 0 || shown.height <= 0 || shown.rgb.size() != count) return {};
  platform::Picture out{kAspectShotWidth, kAspectShotHeight,
                        std::vector<std::uint32_t>(
                            static_cast<std::size_t>(kAspectShotWidth) * kAspectShotHeight, 0)};
  const Box box =
      boxForScaling(scaling, kAspectShotWidth, kAspectShotHeight, shown.width, shown.height);
  const SharpScaler scaler(shown.width, shown.height, box, smoothsLastStep(scaling));
  scaler.draw(shown.rgb.data(), out.rgb.data(), kAspectShotWidth, box);
  return out;
}

}  // namespace backends::window
