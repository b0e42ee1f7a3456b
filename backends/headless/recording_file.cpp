/*
 * Opens the file a recording goes to and hands each piece of text the recorder makes straight to
 * it. open() builds the whole object before it starts the recorder, because what the recorder
 * gives out comes back through write().
 */
#include "backends/headless/recording_file.h"

#include <cerrno>
#include <cstring>

#include "platform/quoted.h"

namespace backends::headless {

std::string programName() {
#ifdef MOPSTER_VERSION
  return std::string("mopster ") + MOPSTER_VERSION;
#else
  return "mopster";  // this build names no version
#endif
}

std::unique_ptr<RecordingFile> RecordingFile::open(const std::string& path, RecordingHeader header,
                                                   platform::Say say) {
  app::File fd = app::File::createOrEmpty(app::fromUtf8(path));
  if (!fd.isOpen()) {
    say("cannot write the recording to " + platform::quoted(path) + " (" + std::strerror(errno) +
        "); going on without it");
    return nullptr;
  }
  std::unique_ptr<RecordingFile> file(new RecordingFile(std::move(fd), path, std::move(say)));
  file->recorder_.start(header);
  return file;
}

// The callback keeps `this`, so the object must stay where it is; with copying deleted it cannot
// move either.
RecordingFile::RecordingFile(app::File file, std::string path, platform::Say say)
    : file_(std::move(file)),
      path_(std::move(path)),
      say_(std::move(say)),
      recorder_([this](std::string_view text) { write(text); }) {}

RecordingFile::~RecordingFile() = default;

void RecordingFile::write(std::string_view text) {
  if (failed_ || file_.writeAll(text)) return;
  // After one failure nothing more is tried, so the message is said once and no later piece lands
  // behind a gap.
  failed_ = true;
  say_("cannot write the recording to " + platform::quoted(path_) + " (" + std::strerror(errno) +
       "); the rest of the game is not recorded");
}

}  // namespace backends::headless
