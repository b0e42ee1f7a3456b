/*
 * Sends a recorder's text to a file with plain system calls. The object takes over the opened
 * descriptor and closes it when destroyed; the recorder is started after that and its text comes
 * back through write. A file that cannot be opened or written costs the recording, not the game.
 */
#include "platform/headless/recording_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace platform::headless {

std::string programName() {
#ifdef MOPSTER_VERSION
  return std::string("mopster ") + MOPSTER_VERSION;
#else
  return "mopster";  // this build names no version
#endif
}

std::unique_ptr<RecordingFile> RecordingFile::open(const std::string& path,
                                                   RecordingHeader header) {
  // O_NOFOLLOW makes this fail when the last part of the path is a symbolic link; an existing file
  // is emptied.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::cerr << "mopster: cannot write the recording to " << path << " (" << std::strerror(errno)
              << "); going on without it\n";
    return nullptr;
  }
  std::unique_ptr<RecordingFile> file(new RecordingFile(fd, path));
  file->recorder_.start(header);
  return file;
}

// The recorder's callback holds `this`, so the object must stay at one address.
RecordingFile::RecordingFile(int fd, std::string path)
    : fd_(fd), path_(std::move(path)), recorder_([this](std::string_view text) { write(text); }) {}

RecordingFile::~RecordingFile() {
  ::close(fd_);
}

void RecordingFile::write(std::string_view text) {
  while (!failed_ && !text.empty()) {
    const ssize_t done = ::write(fd_, text.data(), text.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // Once set, later text is dropped without another message, so the file does not resume after
      // a gap.
      failed_ = true;
      std::cerr << "mopster: cannot write the recording to " << path_ << " ("
                << std::strerror(errno) << "); the rest of the game is not recorded\n";
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(done));
  }
}

}  // namespace platform::headless
