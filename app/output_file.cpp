#include "app/output_file.h"

#include <iostream>

namespace app {

void openOutput(std::ofstream& out, const std::optional<std::string>& file, const char* what) {
  if (!file) return;
  out.open(*file, std::ios::binary);
  if (!out)
    std::cerr << "mopster: cannot write the " << what << " to " << *file
              << "; going on without it\n";
}

void checkOutput(std::ofstream& out, const std::optional<std::string>& file, const char* what) {
  if (!out.is_open()) return;
  out.flush();
  if (!out)
    std::cerr << "mopster: the " << what << " could not be written to " << *file
              << " in full (is the disk full?)\n";
}

}  // namespace app
