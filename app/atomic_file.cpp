#include "app/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace app {

namespace {

// A name no other writer uses: the process, the moment and the attempt.
std::string freshName(const std::filesystem::path& file, int attempt) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return file.string() + ".new-" + std::to_string(getpid()) + "-" + std::to_string(now) + "-" +
         std::to_string(attempt);
}

int createFresh(const std::filesystem::path& file, std::string& temp) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temp = freshName(file, attempt);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename itself is made durable too, where the folder allows it.
void syncFolder(const std::filesystem::path& file) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& problem) {
  std::string temp;
  const int fd = createFresh(file, temp);
  if (fd < 0) {
    problem = "cannot write a new " + file.filename().string() + " in " +
              (file.has_parent_path() ? file.parent_path().string() : ".") + ": " +
              std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    problem = "cannot replace " + file.string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (!ok) {
    problem = "cannot write " + file.string() + ": " + std::strerror(error);
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(file);
  return true;
}

}  // namespace app
