#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

// Folders made one inside the other, each from the last, until the whole
// path is longer than PATH_MAX: the path of a folder that exists but that no
// call taking a path can open.
inline std::filesystem::path makeLongPath(const std::filesystem::path& base) {
  const std::string name(200, 'd');
  std::filesystem::path path = base;
  const int start = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool made = start >= 0 && ::chdir(base.c_str()) == 0;
  while (made && path.string().size() <= PATH_MAX) {
    made = ::mkdir(name.c_str(), 0700) == 0 && ::chdir(name.c_str()) == 0;
    path /= name;
  }
  if (start >= 0) {
    made = ::fchdir(start) == 0 && made;
    ::close(start);
  }
  if (!made) throw std::runtime_error("cannot make a long path in " + base.string());
  return path;
}

}  // namespace testing_support
