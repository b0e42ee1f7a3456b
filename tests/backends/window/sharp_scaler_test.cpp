#include "backends/window/sharp_scaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace backends::window {
namespace {

// Nearest scaling: each window pixel shows the picture pixel under its
// centre, so that no picture pixel is squeezed to one side.
TEST(SharpScaler, NearestSamplesEachWindowPixelAtItsCentre) {
  struct Case {
    int picture;  // pixels of one picture row
    int window;   // window pixels it is shown in
    std::string shown;
  };
  const Case cases[] = {
      {3, 4, "0112"}, {2, 3, "011"}, {4, 6, "011233"}, {3, 5, "00122"},
      {4, 3, "023"},  {5, 2, "13"},  {2, 4, "0011"},
  };
  for (const Case& c : cases) {
    const SharpScaler scaler(c.picture, 1, Box{0, 0, c.window, 1}, false);
    std::vector<std::uint32_t> picture;
    for (int x = 0; x < c.picture; ++x) picture.push_back(static_cast<std::uint32_t>(x));
    std::vector<std::uint32_t> window(static_cast<std::size_t>(c.window), 99);
    scaler.draw(picture.data(), window.data(), c.window, Box{0, 0, c.window, 1});
    std::string shown;
    for (std::uint32_t v : window) shown += std::to_string(v);
    EXPECT_EQ(shown, c.shown) << c.picture << " pixels in " << c.window;
  }
}

}  // namespace
}  // namespace backends::window
