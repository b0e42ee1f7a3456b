#pragma once

// Where the picture goes in the window: a 4:3 box (the PC monitor's shape,
// so pixels stand 1.2 times taller than wide) centred in whatever the
// window's drawable area is, black bars around it.
namespace backends::window {

struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Box&) const = default;
};

// The largest 4:3 box inside an output of `width` x `height` real pixels.
Box aspectBox(int width, int height);

// Whole-number factors that blow a `picW` x `picH` picture up with sharp
// edges to at least the box's size; the last step down to the box is then
// a smooth one, so every pixel comes out the same size. `maxTexture` (0: no
// limit) caps the enlarged picture.
struct Prescale {
  int x = 1;
  int y = 1;
  bool operator==(const Prescale&) const = default;
};
Prescale prescaleFor(int picW, int picH, const Box& box, int maxTexture);

// Window client size for --scale N: 320N x 240N.
struct Size {
  int w = 0;
  int h = 0;
  bool operator==(const Size&) const = default;
};
Size windowSizeForScale(int scale);
// The largest scale whose window fits in 90% of a usable display area.
int scaleForDisplay(int usableW, int usableH);

}  // namespace backends::window
