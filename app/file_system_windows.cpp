/*
 * Gives the same answers as the POSIX side through the Win32 API, turning each reported system
 * error into an errno value so that callers can test and print it the same way. Names and open
 * handles are both reduced to an Entry, whose ownership comes from comparing paths with the
 * profile folder, not from access lists. File keeps a HANDLE as an integer. Renames are written
 * through, so no later folder sync is needed.
 */
#include "app/file_system.h"

// windows.h comes first: the others build on it.
#include <windows.h>

#include <io.h>
#include <shlobj.h>

#include <cerrno>
#include <cwctype>

namespace app {

namespace fs = std::filesystem;

namespace {

// The system's reasons as errno, so that messages read as on any system.
void setErrno(DWORD error) {
  // Callers branch on some of these values: lookAt takes ENOENT for a free name, while createFresh
  // and writeNewFile take EEXIST for a taken one. Errors not listed become EIO.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      errno = ENOENT;
      return;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      errno = EEXIST;
      return;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      errno = EACCES;
      return;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      return;
    case ERROR_FILENAME_EXCED_RANGE:
      errno = ENAMETOOLONG;
      return;
    case ERROR_DIRECTORY:
      errno = ENOTDIR;
      return;
    case ERROR_BROKEN_PIPE:
      errno = EPIPE;
      return;
    default:
      errno = EIO;
  }
}

// Call this straight after the failing call, before another system call can replace the last
// error.
void setErrno() {
  setErrno(::GetLastError());
}

HANDLE handleOf(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// INVALID_HANDLE_VALUE is -1 as an integer, the same as File::kNone, so a failed CreateFileW
// yields a File that is not open.
std::intptr_t fromHandle(HANDLE handle) {
  return reinterpret_cast<std::intptr_t>(handle);
}

std::time_t timeOf(const FILETIME& t) {
  // 100-nanosecond steps since 1601.
  constexpr std::uint64_t kTo1970 = 116444736000000000ULL;
  constexpr std::uint64_t kPerSecond = 10000000ULL;
  const std::uint64_t steps =
      (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  // Steps of 116444736010000000 give 1, one second into 1970. Earlier times give 0, because the
  // unsigned subtraction would wrap to a huge number.
  return steps < kTo1970 ? 0 : static_cast<std::time_t>((steps - kTo1970) / kPerSecond);
}

// The environment variable wins when it holds an absolute path; otherwise the system is asked.
// Nothing comes back when both fail, and inProfile then answers false.
std::optional<fs::path> profileFolder() {
  if (const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
      profile != nullptr && fs::path(profile).is_absolute()) {
    return fs::path(profile);
  }
  PWSTR known = nullptr;
  std::optional<fs::path> folder;
  if (::SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &known) == S_OK) folder = known;
  ::CoTaskMemFree(known);
  return folder;
}

// Lower case on both sides, because Windows names normally match whatever their case.
std::wstring folded(const fs::path& part) {
  std::wstring s = part.native();
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return s;
}

// Windows keeps each player's profile folder to that player, so what lies
// in it is the player's own.
bool inProfile(const fs::path& path) {
  // Compares part by part, not as text, so C:\Users\abcd is not taken to lie in C:\Users\abc. Only
  // the spelling of the path is used: links are not resolved and the path need not exist.
  const auto profile = profileFolder();
  if (!profile) return false;
  std::error_code ec;
  const fs::path whole = fs::absolute(path, ec).lexically_normal();
  if (ec) return false;
  auto at = whole.begin();
  for (const fs::path& part : profile->lexically_normal()) {
    // A separator at the end of the profile path yields an empty last part, which would match
    // nothing.
    if (part.empty()) continue;
    if (at == whole.end() || folded(*at) != folded(part)) return false;
    ++at;
  }
  return true;
}

Entry entryOf(DWORD attributes, std::uintmax_t size, const FILETIME& written) {
  Entry e;
  // Tested before the folder bit, because a junction or a link to a folder carries both. The
  // caller fills in `mine`; the two fields about other users stay false on Windows.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    e.kind = Kind::Link;
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    e.kind = Kind::Folder;
  } else {
    e.kind = Kind::PlainFile;
  }
  e.size = size;
  e.modified = timeOf(written);
  e.noWriteBits = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  return e;
}

std::optional<Entry> entryOfHandle(HANDLE handle) {
  const DWORD type = ::GetFileType(handle);
  // Devices and pipes have no file information to ask for, so their type alone makes the entry,
  // with size and time left at 0.
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    Entry e;
    e.kind = type == FILE_TYPE_CHAR ? Kind::CharacterDevice : Kind::Other;
    return e;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) {
    setErrno();
    return std::nullopt;
  }
  const std::uintmax_t size =
      (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  // The handle is the file a link leads to: never a link itself.
  return entryOf(info.dwFileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT), size,
                 info.ftLastWriteTime);
}

// A handle to look at what `path` leads to; folders too.
HANDLE openToLook(const fs::path& path) {
  // Access 0 is enough to read attributes and needs no right to the contents. Full sharing keeps
  // other programs from being blocked meanwhile, and a folder cannot be opened without
  // FILE_FLAG_BACKUP_SEMANTICS.
  return ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A name that cannot be looked at counts as no link; the open that follows then reports the error.
bool isLink(const fs::path& path) {
  const auto e = entryAt(path);
  return e && e->kind == Kind::Link;
}

}  // namespace

// The attributes are those of the name itself, so a link shows up as a link here, unlike in
// entryBehind.
std::optional<Entry> entryAt(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    setErrno();
    return std::nullopt;
  }
  const std::uintmax_t size =
      (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  Entry e = entryOf(data.dwFileAttributes, size, data.ftLastWriteTime);
  e.mine = inProfile(path);
  return e;
}

std::optional<Entry> entryBehind(const fs::path& path) {
  const HANDLE handle = openToLook(path);
  if (handle == INVALID_HANDLE_VALUE) {
    setErrno();
    return std::nullopt;
  }
  std::optional<Entry> e = entryOfHandle(handle);
  ::CloseHandle(handle);
  if (e) e->mine = inProfile(path);
  return e;
}

std::optional<bool> sameObject(const fs::path& a, const fs::path& b) {
  BY_HANDLE_FILE_INFORMATION info[2]{};
  const fs::path* paths[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    const HANDLE handle = openToLook(*paths[i]);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const DWORD type = ::GetFileType(handle);
    const bool ok = type == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info[i]);
    ::CloseHandle(handle);
    // A device such as NUL takes any number of writers.
    if (!ok) return type == FILE_TYPE_CHAR ? std::optional<bool>(false) : std::nullopt;
  }
  // The volume's serial number and the two halves of the file index play the part of device and
  // inode.
  return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
         info[0].nFileIndexLow == info[1].nFileIndexLow;
}

bool mayWrite(const fs::path& path) {
  constexpr int kWrite = 2;
  return ::_waccess(path.c_str(), kWrite) == 0;
}

bool isReadOnly(const fs::path& path, const Entry& entry) {
  return entry.noWriteBits || !mayWrite(path);
}

bool makeFolder(const fs::path& path) {
  if (::CreateDirectoryW(path.c_str(), nullptr)) return true;
  setErrno();
  return false;
}

// DeleteFileW refuses folders, and also files with the read-only attribute, which arrive here as
// EACCES.
bool removeFile(const fs::path& path) {
  if (::DeleteFileW(path.c_str())) return true;
  setErrno();
  return false;
}

// Copying is not allowed for in the flags, so a move to another volume fails instead of turning
// into a copy that could stop halfway.
bool replace(const fs::path& from, const fs::path& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  setErrno();
  return false;
}

// Without MOVEFILE_REPLACE_EXISTING a taken name makes the move fail, and setErrno turns that into
// the EEXIST that writeNewFile reports as NameTaken.
bool publishNew(const fs::path& from, const fs::path& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  setErrno();
  return false;
}

// MOVEFILE_WRITE_THROUGH has made the rename durable already.
void syncFolder(const fs::path&) {}

// Others may read the file while it is open but not rename or delete it, so it has to be closed
// before replace, publishNew or removeFile; writeFresh does that.
File File::createNew(const fs::path& path) {
  // CREATE_NEW fails on any name there, a link's too.
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) setErrno();
  return File(fromHandle(handle));
}

File File::createOrEmpty(const fs::path& path) {
  // CREATE_ALWAYS would go through a link, so one is refused first with the errno O_NOFOLLOW gives
  // on POSIX.
  if (isLink(path)) {
    errno = ELOOP;
    return File();
  }
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) setErrno();
  return File(fromHandle(handle));
}

File File::openToRead(const fs::path& path, Links links, Pipes) {
  if (links == Links::Refuse && isLink(path)) {
    errno = ELOOP;
    return File();
  }
  // Sharing for deletion lets a writer move or remove the file while it is being read. Folders
  // open too, and entry() then tells what was opened.
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) setErrno();
  return File(fromHandle(handle));
}

File::~File() {
  if (isOpen()) ::CloseHandle(handleOf(handle_));
}

File::File(File&& other) noexcept : handle_(other.handle_) {
  // The source gives up the handle, or both objects would close it.
  other.handle_ = kNone;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (isOpen()) ::CloseHandle(handleOf(handle_));
    handle_ = other.handle_;
    other.handle_ = kNone;
  }
  return *this;
}

std::optional<Entry> File::entry() const {
  std::optional<Entry> e = entryOfHandle(handleOf(handle_));
  // File keeps no path to hold against the profile folder, so an open file simply counts as the
  // player's own.
  if (e) e->mine = true;
  return e;
}

std::ptrdiff_t File::read(char* into, std::size_t size) {
  DWORD done = 0;
  // ReadFile takes a 32-bit count. Cast without the limit, a size of 4294967296 would become 0,
  // and the result would look like the end of the file.
  const DWORD asked = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
  if (::ReadFile(handleOf(handle_), into, asked, &done, nullptr)) return done;
  const DWORD error = ::GetLastError();
  // A pipe whose writer has closed is an error to Windows but the plain end of input to callers,
  // as on POSIX.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  setErrno(error);
  return -1;
}

bool File::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD done = 0;
    // Larger texts go in pieces: of 5368709120 bytes the first round asks for 4294967295 and
    // leaves 1073741825.
    const DWORD asked = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
    if (!::WriteFile(handleOf(handle_), bytes.data(), asked, &done, nullptr)) {
      setErrno();
      return false;
    }
    // Success with nothing written would repeat for ever, so it is treated as a full disk.
    if (done == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(done);
  }
  return true;
}

// FlushFileBuffers needs a handle with write access, so this fails on a file from openToRead.
bool File::flush() {
  if (::FlushFileBuffers(handleOf(handle_))) return true;
  setErrno();
  return false;
}

bool File::close() {
  const HANDLE handle = handleOf(handle_);
  // Given up before the call, so that the destructor does not close the handle a second time.
  handle_ = kNone;
  if (::CloseHandle(handle)) return true;
  setErrno();
  return false;
}

std::int64_t processId() {
  return ::GetCurrentProcessId();
}

bool processIsGone(std::int64_t pid) {
  // A pid beyond 32 bits would be cut to some other process's number: 4294967297 would become 1.
  if (pid == processId() || pid <= 0 || pid > MAXDWORD) return false;
  const HANDLE process =
      ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // An invalid parameter is how OpenProcess says that no process has this id. Other failures, such
  // as denied access, leave the answer at not gone.
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  // A process object can outlive its process while somebody holds a handle to it, so opening it
  // proves nothing; the exit code decides.
  const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  ::CloseHandle(process);
  return ended;
}

bool localTime(std::time_t when, std::tm& parts) {
  // Microsoft's version takes the result first and returns 0 on success.
  return ::localtime_s(&parts, &when) == 0;
}

bool utcTime(std::time_t when, std::tm& parts) {
  return ::gmtime_s(&parts, &when) == 0;
}

std::string utf8(const fs::path& path) {
  // path::string() would convert to the code page and could lose characters; u8string() gives
  // UTF-8 whatever the code page.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path fromUtf8(std::string_view text) {
  // The char8_t string tells path that the bytes are UTF-8; plain char would be read in the code
  // page.
  return fs::path(std::u8string(text.begin(), text.end()));
}

}  // namespace app
