#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/picture.h"

// F12: the picture (as the window shows it, 1280x960, or the screen's own
// 320x200 or 640x200) saved as a PNG named by the date and time.
namespace backends::window {

// $XDG_PICTURES_DIR/mopster (from the environment, else from the desktop's
// user-dirs.dirs), else ~/Pictures/mopster, else the current folder: the
// first that exists or can be made.
std::filesystem::path screenshotFolder();

// "mopster-2026-12-22-093112.png" for that local time.
std::string screenshotName(const std::tm& local);

// Writes a new file (never over one already there, never through a link) in
// `folder`, named for the moment `when`; returns its path, or nothing with
// `error` set.
std::optional<std::filesystem::path> saveScreenshot(const platform::Picture& picture,
                                                    const std::filesystem::path& folder,
                                                    std::string& error,
                                                    std::time_t when = std::time(nullptr));

}  // namespace backends::window
