/*
 * Opens an optional output with a large buffer and, at the end, reports whether its writes
 * succeeded.
 */
#include "app/output_file.h"

#include <cstddef>
#include <iostream>

#include "app/file_system.h"

namespace app {

namespace {

constexpr std::size_t kOutputBuffer = std::size_t{1} << 16;

}  // namespace

void openOutput(std::ofstream& out, std::vector<char>& buffer,
                const std::optional<std::string>& file, const char* what) {
  if (!file) return;
  buffer.resize(kOutputBuffer);
  // The buffer is set before open, since a file stream may ignore one given later.
  out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  out.open(fromUtf8(*file), std::ios::binary);
  if (!out)
    std::cerr << "mopster: cannot write the " << what << " to " << *file
              << "; going on without it\n";
}

void checkOutput(std::ofstream& out, const std::optional<std::string>& file, const char* what) {
  if (!out.is_open()) return;
  // Pushes out what is still buffered, so that a failure there shows in the test below.
  out.flush();
  if (!out)
    std::cerr << "mopster: the " << what << " could not be written to " << *file
              << " in full (is the disk full?)\n";
}

}  // namespace app
