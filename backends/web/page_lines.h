#pragma once

#include <ostream>
#include <streambuf>
#include <string>

// An output stream whose lines go to a list the page keeps (the trace, the
// sound log, the recording), where the browser tests read them.
namespace backends::web {

class PageLines final : public std::streambuf {
 public:
  enum class List { Trace, SoundLog, Recording };
  explicit PageLines(List list) : list_(list) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  void put(char c);
  List list_;
  std::string line_;
};

}  // namespace backends::web
