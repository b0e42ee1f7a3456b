// Any bytes as the settings file: the reader never fails, says at most one
// short printable line, and whatever it reads the writer writes so that it
// reads back the same, with no fault, and is written again word for word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace app::settings;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ReadResult read = parseSettings(bytes, "f.ini");
  if (read.problem) {
    for (const char c : *read.problem) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u >= 0x7f) std::abort();
    }
  }
  const std::string written = formatSettings(read.settings);
  const ReadResult back = parseSettings(written, "f.ini");
  if (back.problem || !(back.settings == read.settings)) std::abort();
  if (formatSettings(back.settings) != written) std::abort();
  return 0;
}
