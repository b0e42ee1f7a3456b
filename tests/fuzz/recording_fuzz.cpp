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

#include "platform/harness/recording_header.h"
#include "platform/harness/script.h"

namespace {

using platform::harness::headerLines;
using platform::harness::readHeader;
using platform::harness::RecordingHeader;

void check(bool holds) {
  if (!holds) std::abort();
}

// What the header writes reads back as itself, and is a script whose start
// settings are the header's own.
void checkWrittenAgain(const RecordingHeader& header) {
  const std::string text = headerLines(header);
  check(readHeader(text) == header);
  try {
    check(platform::harness::startSettings(platform::harness::parseScript(text)) ==
          header.settings);
  } catch (const platform::harness::ScriptError&) {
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
    const platform::harness::ScriptText read = platform::harness::readScript(bytes);
    if (read.cutLine > 0) {
      check(bytes.back() != '\n');
      check(read.cutLine == 1 + std::ranges::count(bytes, '\n'));
    }
  } catch (const platform::harness::ScriptError& e) {
    check(std::string_view(e.what()).size() <= 200);
  }
  return 0;
}
