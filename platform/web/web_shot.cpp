// In the page a script's `shot` keeps the canvas's picture for whoever reads
// the page (the browser tests), instead of writing a PNG file: the page has
// no files to give, and the picture to compare is the one the canvas shows.
#include "platform/harness/png_writer.h"
#include "platform/web/web_page.h"

namespace platform::harness {

bool writePng(const Picture& picture, const std::filesystem::path& path, std::string*) {
  web::showPicture(picture);
  web::keepShot(path.string());
  return true;
}

}  // namespace platform::harness
