#include "app/icon_file.h"

#include <cstdint>

namespace app {

namespace {

constexpr std::uint32_t kHeaderBytes = 6;
constexpr std::uint32_t kEntryBytes = 16;
constexpr std::uint32_t kInfoBytes = 40;  // BITMAPINFOHEADER

void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Each row of the mask is padded to whole 32-bit words.
std::uint32_t maskRowBytes(int size) {
  return (static_cast<std::uint32_t>(size) + 31) / 32 * 4;
}

std::uint32_t imageBytes(const IconImage& image) {
  const auto side = static_cast<std::uint32_t>(image.size);
  return kInfoBytes + side * side * 4 + maskRowBytes(image.size) * side;
}

// A bitmap as .ico files hold it: its rows from the bottom, twice its height
// (the colours, then the mask, where 1 is a clear pixel).
std::string bitmap(const IconImage& image) {
  const int side = image.size;
  std::string out;
  put32(out, kInfoBytes);
  put32(out, static_cast<std::uint32_t>(side));
  put32(out, static_cast<std::uint32_t>(side) * 2);
  put16(out, 1);   // planes
  put16(out, 32);  // bits per pixel
  put32(out, 0);   // no compression
  put32(out, imageBytes(image) - kInfoBytes);
  for (int i = 0; i < 4; ++i) put32(out, 0);  // resolution, palette
  const auto pixel = [&](int x, int y) {
    return image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                      static_cast<std::size_t>(x)];
  };
  for (int y = side - 1; y >= 0; --y) {
    for (int x = 0; x < side; ++x) {
      // 0xAARRGGBB kept little-endian is B, G, R, A, as the bitmap wants.
      put32(out, pixel(x, y));
    }
  }
  for (int y = side - 1; y >= 0; --y) {
    std::string row(maskRowBytes(side), '\0');
    for (int x = 0; x < side; ++x) {
      if ((pixel(x, y) >> 24) == 0) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
      }
    }
    out += row;
  }
  return out;
}

}  // namespace

std::string icoFile(const std::vector<IconImage>& images) {
  std::string out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon, not a cursor
  put16(out, static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = kHeaderBytes + kEntryBytes * static_cast<std::uint32_t>(images.size());
  for (const IconImage& image : images) {
    // 256 pixels are written as 0.
    const auto side = static_cast<char>(image.size & 0xFF);
    out += side;
    out += side;
    out += '\0';  // no palette
    out += '\0';
    put16(out, 1);
    put16(out, 32);
    put32(out, imageBytes(image));
    put32(out, offset);
    offset += imageBytes(image);
  }
  for (const IconImage& image : images) out += bitmap(image);
  return out;
}

}  // namespace app
