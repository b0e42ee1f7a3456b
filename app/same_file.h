#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The files of one run: what it reads or keeps (HS.DAT, the settings file,
// the script) and what it writes (the recording, the trace, the sound log,
// shots). An output over any of them would destroy it or garble both.
namespace app {

// The same file: one device and inode where both exist (a character device
// such as /dev/null takes any number of writers), else one path once links
// and dots are followed to where a write would go.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

struct RunFile {
  std::filesystem::path file;
  std::string name;  // as the player gave it: "--trace", "the settings file"
  // A picture written whole each time, as a script's shots: any number of
  // them may name one file, as long as nothing else does.
  bool picture = false;
};

// "--trace and the high-score file HS.DAT name the same file" for the first
// output that is a kept file or an earlier output; nothing when all differ.
std::optional<std::string> fileClash(const std::vector<RunFile>& kept,
                                     const std::vector<RunFile>& outputs);

}  // namespace app
