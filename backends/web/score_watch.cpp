#include "backends/web/score_watch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace backends::web {

ScoreWatch::ScoreWatch(std::filesystem::path file) : file_(std::move(file)) {
  kept_ = read();
}

std::optional<std::string> ScoreWatch::read() const {
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st = {};
  std::string bytes;
  // The game writes the file itself, in the page's memory: it is a few
  // hundred bytes.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::array<char, 4096> chunk{};
    for (ssize_t got = 0; (got = ::read(fd, chunk.data(), chunk.size())) > 0;)
      bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

bool ScoreWatch::changedSinceKept() {
  std::optional<std::string> now = read();
  if (now == kept_) return false;
  kept_ = std::move(now);
  return true;
}

}  // namespace backends::web
