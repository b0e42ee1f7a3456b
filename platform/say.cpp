#include "platform/say.h"

#include <cstdio>

namespace platform {

void sayOnStderr(const std::string& line) {
  // One write for the whole line, so that lines of two writers never mix.
  const std::string text = "mopster: " + line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
