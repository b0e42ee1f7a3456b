#include "app/atomic_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "app/file_system.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMark = ".new-";
// A writer syncs and renames its file within moments; one this old whose
// process is gone was left by a kill.
constexpr std::time_t kStaleSeconds = 60;

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A name no other writer uses: the process, the moment and the attempt.
fs::path freshName(const fs::path& file, int attempt) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path name = file;
  name += std::string(kMark) + std::to_string(app::processId()) + "-" + std::to_string(now) + "-" +
          std::to_string(attempt);
  return name;
}

app::File createFresh(const fs::path& file, fs::path& temp) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temp = freshName(file, attempt);
    app::File fresh = app::File::createNew(temp);
    if (fresh.isOpen() || errno != EEXIST) return fresh;
  }
  return {};
}

// The rename itself is made durable too, where the folder allows it.
void syncFolderOf(const fs::path& file) {
  app::syncFolder(folderOf(file));
}

enum class Target { Absent, PlainFile, Other, Unknown };

// What is at the target's name, without following a link there; `problem`
// says why anything but a plain file cannot be replaced.
Target lookAt(const fs::path& file, std::string& problem) {
  const std::optional<app::Entry> entry = app::entryAt(file);
  if (!entry) {
    if (errno == ENOENT) return Target::Absent;
    problem = "cannot write " + app::utf8(file) + ": " + std::strerror(errno);
    return Target::Unknown;
  }
  if (entry->kind == app::Kind::PlainFile) return Target::PlainFile;
  const char* what = entry->kind == app::Kind::Link     ? " is a link, not a plain file"
                     : entry->kind == app::Kind::Folder ? " is a folder, not a plain file"
                                                        : " is not a plain file";
  problem = app::utf8(file) + what;
  return Target::Other;
}

bool replaceable(Target target) {
  return target == Target::Absent || target == Target::PlainFile;
}

// A fresh file beside `file` holding `bytes`, synced; its name, or nothing
// with `problem` set (and nothing left behind).
std::optional<fs::path> writeFresh(const fs::path& file, std::string_view bytes,
                                   std::string& problem) {
  fs::path temp;
  app::File fresh = createFresh(file, temp);
  if (!fresh.isOpen()) {
    problem = "cannot write " + app::utf8(file) + ": no new file can be made in " +
              app::utf8(folderOf(file)) + " (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  bool ok = fresh.writeAll(bytes) && fresh.flush();
  int error = errno;
  if (!fresh.close() && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    problem = "cannot write " + app::utf8(file) + ": " + std::strerror(error);
    app::removeFile(temp);
    return std::nullopt;
  }
  return temp;
}

// "<pid>-<digits>-<digits>": the pid, or nothing when `rest` is named otherwise.
std::optional<std::int64_t> writerOf(std::string_view rest) {
  long pid = 0;
  int part = 0;
  bool digit = false;
  for (char c : rest) {
    if (c >= '0' && c <= '9') {
      if (part == 0) {
        pid = pid * 10 + (c - '0');
        if (pid > 1'000'000'000) return std::nullopt;
      }
      digit = true;
    } else if (c == '-' && digit && part < 2) {
      ++part;
      digit = false;
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || !digit || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

bool replaceFile(const fs::path& file, std::string_view bytes, std::string& problem) {
  if (!replaceable(lookAt(file, problem))) return false;
  const std::optional<fs::path> temp = writeFresh(file, bytes, problem);
  if (!temp) return false;
  // Looked at again: something may have come in the target's place meanwhile.
  bool ok = replaceable(lookAt(file, problem));
  if (ok && !app::replace(*temp, file)) {
    problem = "cannot replace " + app::utf8(file) + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    app::removeFile(*temp);
    return false;
  }
  syncFolderOf(file);
  return true;
}

NewFile writeNewFile(const fs::path& file, std::string_view bytes, std::string& problem) {
  // Anything at all with that name keeps it.
  switch (lookAt(file, problem)) {
    case Target::Absent:
      break;
    case Target::PlainFile:
    case Target::Other:
      return NewFile::NameTaken;
    case Target::Unknown:
      return NewFile::Failed;
  }
  const std::optional<fs::path> temp = writeFresh(file, bytes, problem);
  if (!temp) return NewFile::Failed;
  if (!app::publishNew(*temp, file)) {
    const int error = errno;
    app::removeFile(*temp);
    if (error == EEXIST) return NewFile::NameTaken;
    problem = "cannot write " + app::utf8(file) + ": " + std::strerror(error);
    return NewFile::Failed;
  }
  syncFolderOf(file);
  return NewFile::Written;
}

int removeStaleTemporaries(const fs::path& file) {
  const fs::path folder = folderOf(file);
  const std::string prefix = app::utf8(file.filename()) + std::string(kMark);
  std::error_code ec;
  fs::directory_iterator dir(folder, ec);
  if (ec) return 0;
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  for (; !ec && dir != fs::directory_iterator(); dir.increment(ec)) {
    const std::string name = app::utf8(dir->path().filename());
    if (!name.starts_with(prefix)) continue;
    const std::optional<std::int64_t> writer =
        writerOf(std::string_view(name).substr(prefix.size()));
    if (!writer || !app::processIsGone(*writer)) continue;
    const std::optional<app::Entry> entry = app::entryAt(dir->path());
    if (!entry || entry->kind != app::Kind::PlainFile || !entry->mine ||
        now - entry->modified < kStaleSeconds) {
      continue;
    }
    if (app::removeFile(dir->path())) ++removed;
  }
  return removed;
}

}  // namespace app
