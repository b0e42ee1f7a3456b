/*
 * Splits settings text into lines and sorts each into a kind, with its name and value where it has
 * them. IniLines walks the text and numbers the lines; readIniLine judges one line by itself and
 * knows nothing of the section around it.
 */
#include "app/settings/ini_lines.h"

namespace app::settings {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A value ends where a `;` after a blank starts a comment.
std::string_view withoutComment(std::string_view value) {
  // Starts at 1 because a blank has to come before the `;`: "a;b" stays whole, "a ;b" is cut.
  for (std::size_t i = 1; i < value.size(); ++i) {
    if (value[i] == ';' && isBlank(value[i - 1])) return value.substr(0, i);
  }
  return value;
}

}  // namespace

IniLine readIniLine(std::string_view raw) {
  IniLine line;
  line.raw = raw;
  line.text = trimmed(raw);
  const std::string_view text = line.text;
  if (text.empty()) return line;
  // Comes before the length test, so a comment may be of any length.
  if (text.front() == '#' || text.front() == ';') {
    line.kind = IniLine::Kind::Comment;
    return line;
  }
  if (raw.size() > kLongestLine) {
    line.kind = IniLine::Kind::TooLong;
    return line;
  }
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
      line.kind = IniLine::Kind::Unclosed;
      return line;
    }
    line.kind = IniLine::Kind::Section;
    line.name = text.substr(1, close - 1);
    return line;
  }
  // The first of either sign splits, so "a:b=c" gives the name "a" and the value "b=c".
  const std::size_t split = text.find_first_of("=:");
  if (split == std::string_view::npos) {
    line.kind = IniLine::Kind::NotASetting;
    return line;
  }
  line.kind = IniLine::Kind::Setting;
  line.name = trimmed(text.substr(0, split));
  line.value = trimmed(withoutComment(text.substr(split + 1)));
  return line;
}

IniLines::IniLines(std::string_view text) : text_(text) {
  // Skips a UTF-8 byte order mark, which would otherwise stick to the first line's text.
  if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
}

bool IniLines::next(IniLine& line) {
  if (at_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', at_);
  if (end == std::string_view::npos) end = text_.size();
  line = readIniLine(text_.substr(at_, end - at_));
  line.number = ++number_;
  // Steps over the line break; after a last line without one this passes the end, which the test
  // at the top allows for.
  at_ = end + 1;
  return true;
}

}  // namespace app::settings
