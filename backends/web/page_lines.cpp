/*
 * Gathers characters until a newline, then hands the line, without the newline, to the page's
 * list; an unfinished line waits in line_.
 */
#include "backends/web/page_lines.h"

#include <emscripten.h>

namespace backends::web {

namespace {

EM_JS(void, pageAddLine, (int list, const char* text),
      { Module.page.addLine(list, UTF8ToString(text)); });

}  // namespace

void PageLines::put(char c) {
  if (c != '\n') {
    line_ += c;
    return;
  }
  pageAddLine(static_cast<int>(list_), line_.c_str());
  line_.clear();
}

// With no buffer set, single characters arrive here. End-of-file carries no character, and not_eof
// keeps the result from meaning failure.
PageLines::int_type PageLines::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) put(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize PageLines::xsputn(const char* s, std::streamsize n) {
  for (std::streamsize i = 0; i < n; ++i) put(s[i]);
  return n;
}

}  // namespace backends::web
