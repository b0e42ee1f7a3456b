/*
 * Encodes pictures and icons as PNG in memory and hands the finished bytes to app::replaceFile.
 * Each writePng checks that the pixel count matches the size, then unpacks its 32-bit pixels into
 * bytes in the order the format names. The check must come first, because writeRows gives libpng a
 * bare pointer with no length.
 */
#include "backends/headless/png_writer.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/atomic_file.h"
#include "app/file_system.h"

namespace backends::headless {
namespace {

// The PNG is made in memory and then written as every file of the game is:
// the library never opens, truncates or removes the file itself.
bool writeRows(const std::vector<std::uint8_t>& bytes, int width, int height, png_uint_32 format,
               const std::filesystem::path& path, std::string& why) {
  // The braces matter: libpng requires the `opaque` pointer to be null at the start.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  // Encoding takes two calls: the first, with no buffer, reports the size needed, and the second
  // fills a buffer of that size. The row stride of 0 says that rows follow each other without
  // padding.
  png_alloc_size_t size = 0;
  std::string png;
  bool encoded =
      png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, nullptr) != 0;
  if (encoded) {
    png.resize(size);
    encoded =
        png_image_write_to_memory(&image, png.data(), &size, 0, bytes.data(), 0, nullptr) != 0;
    // The second call sets `size` to the bytes it really wrote, so any excess is cut off.
    png.resize(size);
  }
  why = encoded ? "" : image.message;
  png_image_free(&image);
  if (!encoded) {
    if (why.empty()) why = "libpng gave no reason";
    why = "cannot write the picture " + app::utf8(path) + ": " + why;
    return false;
  }
  return app::replaceFile(path, png, why);
}

}  // namespace

bool writePng(const platform::Picture& picture, const std::filesystem::path& path,
              std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = "cannot write the picture " + app::utf8(path) + ": " + why;
    return false;
  };
  // Widened before multiplying, so that large sides do not overflow an int. A negative side
  // becomes a huge number here, but the sign tests below refuse it.
  const std::size_t count =
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != count) {
    return fail("the picture has no pixels to write");
  }

  std::vector<std::uint8_t> bytes;
  bytes.reserve(count * 3);
  // Red is in bits 16 to 23: 0x123456 gives the bytes 12, 34, 56, and whatever is in the top byte
  // is dropped.
  for (std::uint32_t rgb : picture.rgb) {
    bytes.push_back(static_cast<std::uint8_t>(rgb >> 16));
    bytes.push_back(static_cast<std::uint8_t>(rgb >> 8));
    bytes.push_back(static_cast<std::uint8_t>(rgb));
  }

  std::string why;
  if (writeRows(bytes, picture.width, picture.height, PNG_FORMAT_RGB, path, why)) return true;
  if (error != nullptr) *error = why;
  return false;
}

bool writePng(const app::IconImage& icon, const std::filesystem::path& path, std::string* error) {
  const std::size_t count =
      static_cast<std::size_t>(icon.size) * static_cast<std::size_t>(icon.size);
  if (icon.size <= 0 || icon.argb.size() != count) {
    if (error != nullptr)
      *error = "cannot write the icon " + app::utf8(path) + ": it has no pixels";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(count * 4);
  // Alpha moves from the top byte to the end: 0x80FF0000 gives FF, 00, 00, 80.
  for (std::uint32_t argb : icon.argb) {
    bytes.push_back(static_cast<std::uint8_t>(argb >> 16));
    bytes.push_back(static_cast<std::uint8_t>(argb >> 8));
    bytes.push_back(static_cast<std::uint8_t>(argb));
    bytes.push_back(static_cast<std::uint8_t>(argb >> 24));
  }
  std::string why;
  if (writeRows(bytes, icon.size, icon.size, PNG_FORMAT_RGBA, path, why)) return true;
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace backends::headless
