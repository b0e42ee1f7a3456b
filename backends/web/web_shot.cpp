// In the page a script's `shot` keeps the canvas's picture for whoever reads
// the page (the browser tests), instead of writing a PNG file: the page has
// no files to give, and the picture to compare is the one the canvas shows.
#include "backends/headless/png_writer.h"
#include "backends/web/web_page.h"

namespace backends::headless {

bool writePng(const platform::Picture& picture, const std::filesystem::path& path, std::string*) {
  backends::web::showPicture(picture);
  backends::web::keepShot(path.string());
  return true;
}

}  // namespace backends::headless
