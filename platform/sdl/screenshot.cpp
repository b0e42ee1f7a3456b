/*
 * Saves a picture as a PNG under a name made from the local time. The picture is encoded in memory
 * before any file is created, so a failed encoding leaves nothing on disk. Errors come back as
 * text in `error` together with an empty result.
 */
#include "platform/sdl/screenshot.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::sdl {

namespace fs = std::filesystem;

namespace {

// Creates the folder when it is missing, so asking has a side effect. The error code of the
// creation is ignored because the two checks after it decide.
bool usable(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

std::optional<std::vector<unsigned char>> encode(const Picture& p, std::string& error) {
  const std::size_t count = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  if (p.width <= 0 || p.height <= 0 || p.rgb.size() != count) {
    error = "there is no picture yet";
    return std::nullopt;
  }
  std::vector<unsigned char> rgb;
  rgb.reserve(count * 3);
  // Each pixel is 0xRRGGBB: 0x123456 becomes the bytes 12 34 56. The top byte is dropped.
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
  // The first call, with no buffer, only reports the size needed; the second writes. The last
  // resize trims the buffer to the bytes really written.
  bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) != 0;
  if (ok) {
    out.resize(size);
    ok = png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    out.resize(size);
  }
  // The message lives inside `image`, so it is copied out first.
  if (!ok) error = image.message;
  png_image_free(&image);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

fs::path screenshotFolder() {
  std::vector<fs::path> candidates;
  // A relative path is passed over, as it would depend on the current directory.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures == '/')
    candidates.push_back(fs::path(pictures) / "mopster");
  if (const char* home = std::getenv("HOME"); home && *home)
    candidates.push_back(fs::path(home) / "Pictures" / "mopster");
  for (const auto& folder : candidates)
    if (usable(folder)) return folder;
  return fs::path(".");
}

std::string screenshotName(const std::tm& local) {
  char name[64];
  std::strftime(name, sizeof name, "mopster-%Y-%m-%d-%H%M%S", &local);
  return std::string(name) + ".png";
}

std::optional<fs::path> saveScreenshot(const Picture& picture, const fs::path& folder,
                                       std::string& error) {
  auto bytes = encode(picture, error);
  if (!bytes) return std::nullopt;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string base = screenshotName(local);
  // Two shots in one second: the second gets "-2", and so on.
  for (int n = 1; n < 100; ++n) {
    // The four characters of ".png" are cut off before the number goes in: "a.png" becomes
    // "a-2.png" when n is 2.
    fs::path file =
        folder /
        (n == 1 ? base : base.substr(0, base.size() - 4) + "-" + std::to_string(n) + ".png");
    // O_EXCL makes the check and the creation one step, so an existing screenshot is never
    // overwritten, even when another process takes the name first.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = "cannot write " + file.string() + " (" + std::strerror(errno) + ")";
      return std::nullopt;
    }
    bool ok = true;
    // A write may take only part of the data, so the loop goes on from `done`; an interrupted one
    // is simply repeated.
    for (std::size_t done = 0; ok && done < bytes->size();) {
      const ssize_t w = ::write(fd, bytes->data() + done, bytes->size() - done);
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += static_cast<std::size_t>(w);
    }
    // Some file systems report a failed write only on close.
    if (::close(fd) != 0) ok = false;
    if (!ok) {
      error = "cannot write " + file.string() + " (" + std::strerror(errno) + ")";
      ::unlink(file.c_str());
      return std::nullopt;
    }
    return file;
  }
  error = "too many screenshots this second in " + folder.string();
  return std::nullopt;
}

}  // namespace platform::sdl
