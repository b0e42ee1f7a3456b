// Any bytes as a --script: parsed, or refused with a short, printable message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    // Only ScriptError is caught, so any other exception escapes and ends the run as a crash. The
    // parsed script itself is dropped. A line break in a message counts as unprintable too, being
    // below 0x20.
    backends::headless::parseScript(text);
  } catch (const backends::headless::ScriptError& e) {
    const std::string message = e.what();
    if (message.size() > 200) std::abort();
    for (char c : message) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
        std::abort();
      }
    }
  }
  return 0;
}
