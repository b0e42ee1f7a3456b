/*
 * Builds a screenshot's file name from a local time, down to the second.
 */
#include "backends/window/screenshot_name.h"

namespace backends::window {

std::string screenshotName(const std::tm& local) {
  char name[64];
  std::strftime(name, sizeof name, "mopster-%Y-%m-%d-%H%M%S", &local);
  return std::string(name) + ".png";
}

}  // namespace backends::window
