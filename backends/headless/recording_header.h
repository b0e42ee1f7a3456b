#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"

// The lines a recording begins with: comments about the run that made it,
// then the settings it started with as the commands a replay obeys. A name
// from outside (the script's file name) is written between double quotes,
// with \\, \" and \xNN for every byte that is not printable ASCII, so that
// no name can end its line or start another; the reader takes it back whole.
namespace backends::headless {

struct RecordingHeader {
  std::string program;  // "mopster", with the version when the build names one
  std::string date;     // when the recording began
  int speedPercent = 100;
  std::optional<std::string> script;  // a script fed this run; its keys are recorded
  platform::PlaySettings settings;    // written as the commands the replay obeys

  bool operator==(const RecordingHeader&) const = default;
};

std::string headerLines(const RecordingHeader& header);

// The header of a recording read back from its whole lines; nothing when the
// text does not begin as a recording does. A line it does not know ends the
// header.
std::optional<RecordingHeader> readHeader(std::string_view text);

}  // namespace backends::headless
