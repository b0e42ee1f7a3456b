#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "content/texts.h"
#include "platform/platform.h"
#include "scores/score_screens.h"

namespace scores {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "HS.DAT";

void sayOnce(const std::string& problem) {
  std::cerr << "mopster: " << problem << "; the high scores are kept for this run only.\n";
}

std::string describe(const fs::path& file, const std::error_code& ec) {
  return file.string() + ": " + ec.message();
}

// The file is made sure to exist the way an append open would make it.
bool touch(const fs::path& file, std::string& problem) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    problem = file.string() + " is a directory";
    return false;
  }
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (!out) {
    problem = "cannot open " + file.string();
    return false;
  }
  return true;
}

// The new table goes to a file beside HS.DAT that is then renamed over it,
// so HS.DAT is always either the old table or the new one, never half of one.
bool writeAtomically(const fs::path& dir, const std::string& bytes, std::string& problem) {
  const fs::path file = dir / kFileName;
  const fs::path temp = dir / "HS.DAT.new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      problem = "cannot write " + temp.string();
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out.fail()) {
      problem = "cannot write " + temp.string() + " (is the disk full?)";
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    problem = "cannot replace " + describe(file, ec);
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

}  // namespace

HighScores loadAtStartup(platform::Platform& platform, const fs::path& dir, bool& repaired) {
  const fs::path file = dir / kFileName;
  std::string problem;
  touch(file, problem);

  bool complete = false;
  HighScores table;
  std::ifstream in(file, std::ios::binary);
  const bool opened = in.is_open();
  if (opened) table = readTable(in, complete);
  repaired = !complete;
  if (!complete) table = defaultTable();
  std::error_code ec;
  if (!opened && fs::exists(file, ec)) {
    // A file there that cannot be read may still hold the player's scores:
    // it is left alone rather than replaced by the defaults.
    if (problem.empty()) problem = "cannot read " + file.string();
  } else if (!complete) {
    std::string writeProblem;
    if (!writeAtomically(dir, fileBytes(table), writeProblem) && problem.empty()) {
      problem = writeProblem;
    }
  }
  if (!problem.empty()) sayOnce(problem);

  auto& screen = platform.screen();
  platform.flushKeys();
  screen.locate(25, 26);
  screen.write(content::kPressAnyKey);
  platform.waitKey();
  return table;
}

bool saveTable(const fs::path& dir, const HighScores& table) {
  std::string problem;
  if (writeAtomically(dir, fileBytes(table), problem)) return true;
  sayOnce(problem);
  return false;
}

}  // namespace scores
