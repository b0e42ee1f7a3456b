/*
 * Writes small pictures with writePng and checks both outcomes. A good picture is read back
 * through libpng's simplified API and compared pixel by pixel with what went in. Each bad case
 * must give false, an error text that names the file, and no new file at the path.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/png_writer.h"
#include "platform/picture.h"
#include "tests/support/temp_dir.h"

namespace backends::headless {
namespace {

namespace fs = std::filesystem;

class PngFile : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  // Stands after temp because members are set up in the order they are declared, and this one
  // reads temp.
  const fs::path dir = temp.path();
};

TEST_F(PngFile, EveryPixelComesBackAsWritten) {
  // Each channel takes values that a swapped or shifted byte would spoil.
  platform::Picture picture{3, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF}};
  const fs::path file = dir / "small.png";
  std::string error;
  ASSERT_TRUE(writePng(picture, file, &error)) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  // Set after the begin call, which fills in the file's own format. PNG_IMAGE_SIZE then counts
  // three bytes a pixel, 18 for 3 by 2.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) << image.message;
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    const std::uint32_t got = bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
    EXPECT_EQ(got, picture.rgb[i]) << "pixel " << i;
  }
}

TEST_F(PngFile, FailuresAreReportedNotThrown) {
  struct Case {
    std::string name;
    platform::Picture picture;
    fs::path file;
  };
  const std::vector<Case> cases = {
      {"missing directory", platform::Picture{1, 1, {0}}, dir / "none" / "x.png"},
      {"a directory in the way", platform::Picture{1, 1, {0}}, dir},
      {"too few pixels", platform::Picture{2, 2, {0, 0, 0}}, dir / "short.png"},
      {"no size", platform::Picture{}, dir / "empty.png"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(writePng(c.picture, c.file, &error)) << c.name;
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << c.name << ": " << error;
    // The directory case names a path that is there from the start, so only the others can ask for
    // absence.
    if (c.file != dir) {
      EXPECT_FALSE(fs::exists(c.file)) << c.name;
    }
  }
}

}  // namespace
}  // namespace backends::headless
