#include "backends/headless/recording_file.h"

#include <fcntl.h>
#include <unistd.h>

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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    say("cannot write the recording to " + platform::quoted(path) + " (" + std::strerror(errno) +
        "); going on without it");
    return nullptr;
  }
  std::unique_ptr<RecordingFile> file(new RecordingFile(fd, path, std::move(say)));
  file->recorder_.start(header);
  return file;
}

RecordingFile::RecordingFile(int fd, std::string path, platform::Say say)
    : fd_(fd),
      path_(std::move(path)),
      say_(std::move(say)),
      recorder_([this](std::string_view text) { write(text); }) {}

RecordingFile::~RecordingFile() {
  ::close(fd_);
}

void RecordingFile::write(std::string_view text) {
  while (!failed_ && !text.empty()) {
    const ssize_t done = ::write(fd_, text.data(), text.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      failed_ = true;
      say_("cannot write the recording to " + platform::quoted(path_) + " (" +
           std::strerror(errno) + "); the rest of the game is not recorded");
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(done));
  }
}

}  // namespace backends::headless
