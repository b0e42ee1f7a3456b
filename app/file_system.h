#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the program asks of the system about its files, its process and the
// clock, in one place: file_system_posix.cpp or file_system_windows.cpp, as
// the build chooses. A call that fails leaves errno saying why, as POSIX
// calls do, so that every message reads the same on every system.
namespace app {

enum class Kind { PlainFile, Folder, Link, CharacterDevice, Other };

// What a name leads to, as far as the program's rules need it.
struct Entry {
  Kind kind = Kind::Other;
  std::uintmax_t size = 0;
  std::time_t modified = 0;
  // The player's own: made by this user. On Windows, anything in the
  // player's profile folder, which Windows keeps to that player.
  bool mine = false;
  // Another user can make or remove names in it (a folder): a member of a
  // group that is not the player's own, or anybody at all.
  bool othersCanWrite = false;
  // ...and also swap what is in it for their own (no sticky bit, as /tmp has).
  bool othersCanSwap = false;
  // No write permission at all: made read-only on purpose.
  bool noWriteBits = false;
};

// The entry at `path` itself, a link as a link (lstat); nothing, with errno
// set (ENOENT when nothing has the name), when it cannot be looked at.
std::optional<Entry> entryAt(const std::filesystem::path& path);
// What `path` leads to once links are followed (stat).
std::optional<Entry> entryBehind(const std::filesystem::path& path);
// Whether two names lead to one file; nothing when either cannot be looked at.
std::optional<bool> sameObject(const std::filesystem::path& a, const std::filesystem::path& b);
// Whether this user may write `path` (faccessat with the effective ids).
bool mayWrite(const std::filesystem::path& path);
// A file with no write permission, or one this user may not write.
bool isReadOnly(const std::filesystem::path& path, const Entry& entry);

// Makes the one folder `path`, private to the player. False with errno set
// (EEXIST when something has the name).
bool makeFolder(const std::filesystem::path& path);
bool removeFile(const std::filesystem::path& path);
// Gives `from` the name `to`, replacing a file there, durably where the
// system can say so.
bool replace(const std::filesystem::path& from, const std::filesystem::path& to);
// Gives `from` the name `to` only where nothing has that name (errno EEXIST).
bool publishNew(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes a rename in `folder` durable, where the system allows it.
void syncFolder(const std::filesystem::path& folder);

// An open file, closed when it goes.
class File {
 public:
  enum class Links { Follow, Refuse };  // a refused link fails with ELOOP
  enum class Pipes { Wait, DoNotWait };

  // Only if nothing at all has the name; never through a link.
  static File createNew(const std::filesystem::path& path);
  // Made or emptied, never through a link.
  static File createOrEmpty(const std::filesystem::path& path);
  // For reading. With DoNotWait a FIFO in the file's place cannot hold the
  // program; a plain file is read with waiting reads.
  static File openToRead(const std::filesystem::path& path, Links links, Pipes pipes);

  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool isOpen() const { return handle_ != kNone; }
  // What the open file is; nothing with errno set.
  std::optional<Entry> entry() const;
  // Bytes read: 0 at the end, -1 with errno set on failure.
  std::ptrdiff_t read(char* into, std::size_t size);
  bool writeAll(std::string_view bytes);
  // Waits until the bytes are on the disk.
  bool flush();
  // False with errno set when the system reports a failure at closing.
  bool close();

 private:
  static constexpr std::intptr_t kNone = -1;
  explicit File(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_ = kNone;
};

std::int64_t processId();
// The process is certainly gone (not merely someone else's).
bool processIsGone(std::int64_t pid);

// The calendar time of `when` here, or in UTC; false when it has none.
bool localTime(std::time_t when, std::tm& parts);
bool utcTime(std::time_t when, std::tm& parts);

// Paths as UTF-8 text, and back: the system's own wide names on Windows.
std::string utf8(const std::filesystem::path& path);
std::filesystem::path fromUtf8(std::string_view text);

}  // namespace app
