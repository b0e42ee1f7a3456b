/*
 * Saves a picture as a PNG: screenshotFolder() picks the first candidate that can be made and
 * written to, and saveScreenshot() packs the pixels into bytes, has libpng encode them in memory
 * and writes them under a name not yet taken. Encoding ends before a file is created, so a picture
 * that cannot be encoded leaves nothing on disk. Failures to encode or write come back as an empty
 * optional with the reason in `error`.
 */
#include "backends/window/screenshot.h"

#include <png.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/atomic_file.h"
#include "app/file_system.h"
#include "app/known_folders.h"

namespace backends::window {

namespace fs = std::filesystem;

namespace {

// Makes the folder while testing it, so a candidate turned down as not writable may stay behind.
// Whether creating it worked is not asked; is_directory() decides.
bool usable(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec) && app::mayWrite(folder);
}

std::optional<std::vector<unsigned char>> encode(const platform::Picture& p, std::string& error) {
  const std::size_t count = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  if (p.width <= 0 || p.height <= 0 || p.rgb.size() != count) {
    error = "there is no picture yet";
    return std::nullopt;
  }
  std::vector<unsigned char> rgb;
  rgb.reserve(count * 3);
  for (std::uint32_t px : p.rgb) {
    rgb.push_back(static_cast<unsigned char>(px >> 16));
    rgb.push_back(static_cast<unsigned char>(px >> 8));
    rgb.push_back(static_cast<unsigned char>(px));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(p.width);
  image.height = static_cast<png_uint_32>(p.height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  std::vector<unsigned char> out;
  // With no buffer libpng only reports the size needed; the second call fills the buffer and sets
  // `size` to the bytes really written. The row stride of 0 means rows packed without padding, as
  // `rgb` holds them.
  bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) != 0;
  if (ok) {
    out.resize(size);
    ok = png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    out.resize(size);
  }
  if (!ok) error = image.message;
  png_image_free(&image);
  if (!ok) return std::nullopt;
  return out;
}

// XDG_PICTURES_DIR as the desktop keeps it in user-dirs.dirs, a shell line
// such as XDG_PICTURES_DIR="$HOME/Bilder".
std::optional<fs::path> picturesFromUserDirs(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path folder = config && *config == '/' ? fs::path(config) : fs::path(home) / ".config";
  std::ifstream in(folder / "user-dirs.dirs");
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // The extra 1 is for the closing quote. A line that is just the key would otherwise pass with
    // its opening quote as the last character, and the length below would wrap below zero.
    if (!line.starts_with(kKey) || line.size() < kKey.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    // Drops the six characters of "$HOME/", so "$HOME/Bilder" gives "Bilder" under `home`. With
    // the slash left on, the path would be absolute and replace `home`.
    if (value.starts_with("$HOME/")) return fs::path(home) / value.substr(6);
    if (value.starts_with("/")) return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

fs::path screenshotFolder() {
  std::vector<fs::path> candidates;
  if (const auto pictures = app::systemPicturesFolder())
    candidates.push_back(*pictures / "mopster");
  const char* home = std::getenv("HOME");
  // An absolute path in the environment wins over user-dirs.dirs; a relative one is ignored and
  // the file is asked.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures == '/') {
    candidates.push_back(fs::path(pictures) / "mopster");
  } else if (home && *home) {
    if (auto kept = picturesFromUserDirs(home)) candidates.push_back(*kept / "mopster");
  }
  if (home && *home) candidates.push_back(fs::path(home) / "Pictures" / "mopster");
  for (const auto& folder : candidates)
    if (usable(folder)) return folder;
  return fs::path(".");
}

std::optional<fs::path> saveScreenshot(const platform::Picture& picture, const fs::path& folder,
                                       std::string& error, std::time_t when) {
  auto bytes = encode(picture, error);
  if (!bytes) return std::nullopt;
  std::tm local{};
  app::localTime(when, local);
  const std::string base = screenshotName(local);
  const std::string_view png(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // Two shots in one second: the second gets "-2", and so on.
  for (int n = 1; n < 100; ++n) {
    // Cuts the four characters of ".png" to put the number before the ending:
    // "mopster-2026-12-22-093112-2.png".
    fs::path file =
        folder /
        (n == 1 ? base : base.substr(0, base.size() - 4) + "-" + std::to_string(n) + ".png");
    switch (app::writeNewFile(file, png, error)) {
      case app::NewFile::Written:
        return file;
      case app::NewFile::NameTaken:
        continue;
      case app::NewFile::Failed:
        return std::nullopt;
    }
  }
  error = "too many screenshots this second in " + app::utf8(folder);
  return std::nullopt;
}

}  // namespace backends::window
