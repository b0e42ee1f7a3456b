// Any bytes as a recording: its header reads back the same after it is
// written again, a name of any bytes (the input itself) stays on its one
// line and reads back whole, and a cut is only ever a last line without its
// newline. Malformed commands are refused as script_fuzz checks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/headless/recording_header.h"
#include "backends/headless/script.h"

namespace {

using backends::headless::headerLines;
using backends::headless::readHeader;
using backends::headless::RecordingHeader;

void check(bool holds) {
  if (!holds) std::abort();
}

// What the header writes reads back as itself, and is a script whose start
// settings are the header's own.
void checkWrittenAgain(const RecordingHeader& header) {
  const std::string text = headerLines(header);
  check(readHeader(text) == header);
  try {
    check(backends::headless::startSettings(backends::headless::parseScript(text)) ==
          header.settings);
  } catch (const backends::headless::ScriptError&) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (const auto header = readHeader(bytes)) checkWrittenAgain(*header);

  RecordingHeader named{"mopster", "2026-12-22 09:50:26 UTC", 100, std::string(bytes), {}};
  checkWrittenAgain(named);
  check(std::ranges::count(headerLines(named), '\n') == 3);

  try {
    const backends::headless::ScriptText read = backends::headless::readScript(bytes);
    if (read.cutLine > 0) {
      check(bytes.back() != '\n');
      check(read.cutLine == 1 + std::ranges::count(bytes, '\n'));
    }
  } catch (const backends::headless::ScriptError& e) {
    check(std::string_view(e.what()).size() <= 200);
  }
  return 0;
}
