#pragma once

#include <memory>
#include <string>

#include "app/file_system.h"
#include "backends/headless/recorder.h"
#include "platform/say.h"

// The file a --record run writes as it goes: created afresh (an existing
// file is replaced, a symbolic link there is refused), every piece of the
// recording written at once, so a crash or a closed window keeps what was
// played. It is not written to a temporary name first for that reason.
namespace backends::headless {

class RecordingFile {
 public:
  // Starts the recording with its header; on failure says why once on
  // stderr and returns null, and the run goes on without it.
  static std::unique_ptr<RecordingFile> open(const std::string& path, RecordingHeader header,
                                             platform::Say say = platform::sayOnStderr);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  Recorder& recorder() { return recorder_; }

 private:
  RecordingFile(app::File file, std::string path, platform::Say say);
  void write(std::string_view text);

  app::File file_;
  std::string path_;
  platform::Say say_;
  bool failed_ = false;
  Recorder recorder_;
};

// "mopster", and its version when the build names one.
std::string programName();

}  // namespace backends::headless
