#include <gtest/gtest.h>

#include "backends/window/texture_presenter.h"

namespace backends::window {
namespace {

// OpenGL drawn by the CPU counts as no GPU: the window then draws its
// changed pixels itself instead of the whole window each picture.
TEST(SoftwareRasterizer, MesasCpuRasterizersAreNoGpu) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.7, 256 bits)", true},
      {"llvmpipe", true},
      {"softpipe", true},
      {"Gallium 0.4 on swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.7, DRM 3.49, 6.1.0-18-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(namesSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
  }
}

}  // namespace
}  // namespace backends::window
