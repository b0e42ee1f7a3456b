#pragma once

#include <ctime>
#include <string>

namespace backends::window {

// "mopster-2026-12-22-093112.png" for that local time.
std::string screenshotName(const std::tm& local);

}  // namespace backends::window
