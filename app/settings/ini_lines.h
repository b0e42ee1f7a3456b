#pragma once

#include <cstddef>
#include <string_view>

// The lines of the settings file's INI text, one at a time, each taken whole
// however long it is. A line ends at a line feed; blanks (and a carriage
// return) at either end do not count. A line is a blank, a comment (`#` or
// `;` first), a `[section]` (anything after its `]` is ignored) or
// `name = value` (or `name : value`, split at the first `=` or `:`; a `;`
// after a blank in the value starts a comment).
namespace app::settings {

// A line longer than this, not counting its line end, is not read: it is one
// bad line, whatever it holds. Comments may be of any length.
inline constexpr std::size_t kLongestLine = 1024;

struct IniLine {
  enum class Kind { Blank, Comment, Section, Setting, TooLong, Unclosed, NotASetting };
  Kind kind = Kind::Blank;
  int number = 0;         // from 1
  std::string_view raw;   // the whole line, without its line feed
  std::string_view text;  // without its blanks and line end
  std::string_view name;  // the section's, or the setting's
  std::string_view value;
};

// Reads one line of text alone, as if it were the whole text.
IniLine readIniLine(std::string_view line);

class IniLines {
 public:
  // A UTF-8 byte order mark at the start is skipped.
  explicit IniLines(std::string_view text);
  // The next line; false after the last.
  bool next(IniLine& line);

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int number_ = 0;
};

}  // namespace app::settings
