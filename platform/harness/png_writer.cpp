/*
 * Packs a picture's 0xRRGGBB values into bytes and hands them to libpng's simplified write call,
 * turning a failure into a message for the caller.
 */
#include "platform/harness/png_writer.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace platform::harness {

bool writePng(const Picture& picture, const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = "cannot write the picture " + path.string() + ": " + why;
    return false;
  };
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  // The count must match exactly, as libpng reads width x height pixels from the buffer without
  // knowing its length.
  if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != count) {
    return fail("the picture has no pixels to write");
  }

  std::vector<std::uint8_t> bytes;
  bytes.reserve(count * 3);
  // 0xAA5500 becomes AA, 55, 00, the byte order PNG_FORMAT_RGB expects.
  for (std::uint32_t rgb : picture.rgb) {
    bytes.push_back(static_cast<std::uint8_t>(rgb >> 16));
    bytes.push_back(static_cast<std::uint8_t>(rgb >> 8));
    bytes.push_back(static_cast<std::uint8_t>(rgb));
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows follow each other without gaps.
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
  std::string why = image.message;
  png_image_free(&image);
  return written ? true : fail(why.empty() ? "libpng gave no reason" : why);
}

}  // namespace platform::harness
