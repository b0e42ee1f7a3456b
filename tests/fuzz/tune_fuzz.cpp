// Any bytes as a tune string, from any state the last one left: only tones
// the speaker can play and durations that are sane.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/tune.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view tune(reinterpret_cast<const char*>(data), size);
  platform::TuneState state;
  for (int pass = 0; pass < 2; ++pass) {
    for (const platform::SoundEntry& e : platform::parseTune(tune, state)) {
      if (e.frequency < 0 || e.frequency > 40000 || e.units < 0) std::abort();
    }
  }
  return 0;
}
