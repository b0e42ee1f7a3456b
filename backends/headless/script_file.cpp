#include "backends/headless/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/quoted.h"

namespace backends::headless {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool readScriptFile(const std::string& file, std::string& text, std::string& problem) {
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    problem = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode)) {
    problem = "it is a folder, not a script";
    return false;
  }
  text.clear();
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    if (text.size() + static_cast<std::size_t>(n) > kLargestScript) {
      problem = "it is larger than " + std::to_string(kLargestScript >> 20) +
                " MB, more than any script needs";
      return false;
    }
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

std::optional<Script> loadScriptFile(const std::string& file) {
  std::string text;
  std::string problem;
  if (!readScriptFile(file, text, problem)) {
    std::cerr << "mopster: cannot read the script " << platform::quoted(file) << ": " << problem
              << "\n";
    return std::nullopt;
  }
  try {
    ScriptText read = readScript(text);
    if (read.cutLine > 0) std::cerr << "mopster: " << cutMessage(file, read.cutLine) << "\n";
    return std::move(read.script);
  } catch (const ScriptError& e) {
    std::cerr << "mopster: " << platform::quoted(file) << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

}  // namespace backends::headless
