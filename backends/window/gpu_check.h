#pragma once

// Whether the display can have a GPU behind it at all, found out without
// loading any OpenGL driver (which alone takes tens of milliseconds and
// megabytes): an X server offers direct rendering (DRI2, DRI3 or NVIDIA's
// own) only with a GPU. Without one OpenGL would draw on the CPU.
namespace backends::window {

// False only when the display certainly has no GPU; true when it may.
bool displayMayHaveGpu();

}  // namespace backends::window
