#pragma once

#include <cstdint>
#include <vector>

#include "backends/window/letterbox.h"
#include "platform/changed_area.h"

// The picture blown up on the CPU with sharp pixel edges: each picture
// pixel first repeated a whole number of times (the prescale), the result
// then fitted smoothly into the 4:3 box. Window pixels inside a picture
// pixel take its colour; those on an edge blend the two sides. The weights
// and rounding are those of SDL's own software scaler, so the picture is the
// same whichever way the window draws it. Everything depends on the sizes
// only, so it is worked out once per size into a table.
namespace backends::window {

class SharpScaler {
 public:
  SharpScaler() = default;
  // A `picW` x `picH` picture shown in `box` (window coordinates). Not
  // `smooth`: every window pixel takes the nearest picture pixel's colour.
  SharpScaler(int picW, int picH, const Box& box, bool smooth = true);

  int pictureWidth() const { return picW_; }
  int pictureHeight() const { return picH_; }
  const Box& box() const { return box_; }
  bool smooth() const { return smooth_; }

  // The window pixels whose colour depends on any pixel of `rect` of the
  // picture (an empty box when none does).
  Box cover(const platform::PictureRect& rect) const;
  // Draws the window pixels of `area` (window coordinates, clipped to the
  // box) from `picture` (picW x picH, one 0xRRGGBB value a pixel) into
  // `window`, whose rows are `windowPitch` pixels apart.
  void draw(const std::uint32_t* picture, std::uint32_t* window, int windowPitch,
            const Box& area) const;

 private:
  // One window column or row: the two picture pixels it blends and the
  // weight of the second, out of 128.
  struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
    bool operator==(const Tap&) const = default;
  };
  static std::vector<Tap> axis(int picture, int prescale, int window);
  static std::vector<Tap> nearestAxis(int picture, int window);
  // Window columns or rows (from 0 at the box's edge) that read any of the
  // picture's [first, last]; lo > hi when none does.
  static void span(const std::vector<Tap>& taps, int first, int last, int& lo, int& hi);

  int picW_ = 0;
  int picH_ = 0;
  Box box_;
  bool smooth_ = true;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

}  // namespace backends::window
