/*
 * Carries pictures and text from the program's memory to the browser through functions of the
 * script object Module.page. showPicture converts a picture to RGBA and uploads it, then
 * fitPicture places it using the canvas and source sizes read back from the page, so a redraw
 * needs no picture from the caller. pictureAt works out the same box to go the other way, from
 * canvas point to picture pixel, so its answer matches the screen only when it gets the scaling
 * last drawn with.
 */
#include "backends/web/web_page.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "backends/window/letterbox.h"
#include "backends/window/scaling_mode.h"

namespace backends::web {

namespace {

// Canvases far larger than any screen are refused by some browsers.
constexpr int kMaxEnlarged = 8192;

EM_JS(void, pageUpload, (const std::uint8_t* rgba, int width, int height),
      { Module.page.upload(rgba, width, height); });
// Both canvas getters run fitCanvas afresh and take one element of its result, 0 for the width and
// 1 for the height.
EM_JS(int, pageCanvasWidth, (), { return Module.page.fitCanvas()[0]; });
EM_JS(int, pageCanvasHeight, (), { return Module.page.fitCanvas()[1]; });
EM_JS(int, pageSourceWidth, (), { return Module.page.source.width; });
EM_JS(int, pageSourceHeight, (), { return Module.page.source.height; });
EM_JS(void, pageDraw, (int x, int y, int w, int h, int kx, int ky, int smooth),
      { Module.page.draw(x, y, w, h, kx, ky, !!smooth); });
// The slice copies the bytes out of the heap, so the download does not depend on `text` staying
// alive. The explicit size keeps NULs inside the text, while `name` ends at its first NUL.
EM_JS(void, pageDownloadText, (const char* text, int size, const char* name), {
  Module.page.download(new Blob([HEAPU8.slice(text, text + size)],
                                {
                                  type:
                                    'text/plain'
                                }),
                       UTF8ToString(name));
});
EM_JS(void, pageDownloadPicture,
      (const std::uint8_t* rgba, int width, int height, const char* name),
      { Module.page.downloadPicture(rgba, width, height, UTF8ToString(name)); });
EM_JS(void, pageKeepShot, (const char* name), { Module.page.keepShot(UTF8ToString(name)); });
EM_JS(void, pageToggleFullscreen, (), { Module.page.toggleFullscreen(); });

// The picture as RGBA bytes; nothing for a picture that is not whole.
std::vector<std::uint8_t> rgbaOf(const platform::Picture& picture) {
  const auto count =
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  // A negative side would wrap to a huge count above, so the signs are tested before the count is
  // relied on.
  if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != count) return {};
  std::vector<std::uint8_t> rgba(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t px = picture.rgb[i];
    // Each pixel holds red, green and blue from the high bits down, and the casts drop the rest:
    // 0xFF8040 becomes 255, 128, 64, then opaque alpha 255.
    rgba[i * 4] = static_cast<std::uint8_t>(px >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(px >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(px);
    rgba[i * 4 + 3] = 255;
  }
  return rgba;
}

}  // namespace

void showPicture(const platform::Picture& picture, app::settings::Scaling scaling) {
  const std::vector<std::uint8_t> rgba = rgbaOf(picture);
  // Leaving before the upload keeps the page's last picture as the source for later redraws.
  if (rgba.empty()) return;
  pageUpload(rgba.data(), picture.width, picture.height);
  fitPicture(scaling);
}

void fitPicture(app::settings::Scaling scaling) {
  const int width = pageCanvasWidth();
  const int height = pageCanvasHeight();
  const int picW = pageSourceWidth();
  const int picH = pageSourceHeight();
  const backends::window::Box box =
      backends::window::boxForScaling(scaling, width, height, picW, picH);
  // Only sharp's last step is smooth; the others scale straight into the box.
  const bool smooth = backends::window::smoothsLastStep(scaling);
  const backends::window::Prescale k =
      smooth ? backends::window::prescaleFor(picW, picH, box, kMaxEnlarged)
             : backends::window::Prescale{};
  pageDraw(box.x, box.y, box.w, box.h, k.x, k.y, smooth ? 1 : 0);
}

std::optional<PicturePoint> pictureAt(int canvasX, int canvasY, app::settings::Scaling scaling) {
  const int picW = pageSourceWidth();
  const int picH = pageSourceHeight();
  const backends::window::Box box =
      backends::window::boxForScaling(scaling, pageCanvasWidth(), pageCanvasHeight(), picW, picH);
  const int x = canvasX - box.x;
  const int y = canvasY - box.y;
  // The box's sides are tested here because the lines below divide by them. The right and bottom
  // edges are outside, which keeps the result below the picture's size.
  if (box.w <= 0 || box.h <= 0 || x < 0 || y < 0 || x >= box.w || y >= box.h) return std::nullopt;
  // Multiplying first keeps the precision: with a box 960 wide and a picture 320 wide, x = 959
  // gives 319, the last column.
  return PicturePoint{static_cast<int>(static_cast<long>(x) * picW / box.w),
                      static_cast<int>(static_cast<long>(y) * picH / box.h), picW};
}

void downloadText(const std::string& text, const std::string& name) {
  pageDownloadText(text.data(), static_cast<int>(text.size()), name.c_str());
}

void downloadPicture(const platform::Picture& picture, const std::string& name) {
  const std::vector<std::uint8_t> rgba = rgbaOf(picture);
  if (!rgba.empty()) pageDownloadPicture(rgba.data(), picture.width, picture.height, name.c_str());
}

void keepShot(const std::string& name) {
  pageKeepShot(name.c_str());
}

void toggleFullscreen() {
  pageToggleFullscreen();
}

}  // namespace backends::web
