#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// How the program writes every file of its own (HS.DAT, the settings file,
// shots, dumps, screenshots): the bytes go to a fresh file beside the target,
// named `<target>.new-<pid>-<time>-<n>` and made with exclusive create (so no
// planted file or link is ever opened), are synced, and only then take the
// target's name. The target is therefore always either what it was or the
// whole new text. Anything in the target's place that is not a plain file (a
// link, a folder, a FIFO, a device) is refused and left as it is, and the
// only file ever removed is the writer's own fresh one.
namespace app {

// Replaces the plain file `file` (or makes it). False, `file` untouched and
// `problem` saying why in a line, on failure.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& problem);

enum class NewFile { Written, NameTaken, Failed };

// Writes `file` only if nothing at all has that name; never over anything.
NewFile writeNewFile(const std::filesystem::path& file, std::string_view bytes,
                     std::string& problem);

// Removes what writers killed in the middle of a write left beside `file`:
// plain files of this user named as the writer names them, whose process is
// gone and which were last written a while ago (a live writer's file, even
// one of another machine's process sharing the folder, is never touched).
// Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace app
