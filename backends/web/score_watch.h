#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Whether the high score file changed since it was last kept. The page's
// file system counts file times in whole seconds and may reuse a file's
// node, so a table of the same size written twice within one second looks
// the same to stat: only the bytes tell.
namespace backends::web {

class ScoreWatch {
 public:
  explicit ScoreWatch(std::filesystem::path file);

  // True when the file's bytes (or its being there at all) differ from the
  // last kept; they become the kept ones.
  bool changedSinceKept();

 private:
  std::optional<std::string> read() const;

  std::filesystem::path file_;
  std::optional<std::string> kept_;  // nothing: there was no file
};

}  // namespace backends::web
