#include "scores/high_score_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <string>

#include "platform/screen.h"
#include "scores/high_scores.h"

namespace scores {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndOfFile = kEndOfFileMark;
// An input field holds at most 255 characters; a longer run goes on as the next field.
constexpr std::size_t kFieldLimit = 255;

// Reads the file field by field as the game always has: the file ends at its
// physical end or at the first end-of-file mark. The bytes are taken one at a
// time, so a file of any size is read as far as its fields reach.
class FieldReader {
 public:
  explicit FieldReader(std::istream& source) : source_(source) {}

  // A file that cannot be read on (a directory, a failing disk) ends there.
  bool atEnd() {
    const auto c = source_.peek();
    return c == std::istream::traits_type::eof() || c == kEndOfFile;
  }

  std::string name() {
    skipWhile([](char c) { return c == ' ' || c == '\t'; });
    std::string text;
    if (peek() == '"') {
      skip();
      while (!atEnd() && peek() != '"' && text.size() < kFieldLimit) text += next();
      if (peek() == '"') skip();
      // Whatever follows the closing quote up to the delimiter is not part of the name.
      skipWhile([](char c) { return c != ',' && c != kCr; });
      endField();
      return text;
    }
    while (!atEnd() && peek() != ',' && peek() != kCr && text.size() < kFieldLimit) text += next();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    endField();
    return text;
  }

  long score() {
    skipWhile([](char c) { return c == ' '; });
    std::string text;
    while (!atEnd() && peek() != ' ' && peek() != ',' && peek() != kCr &&
           text.size() < kFieldLimit) {
      text += next();
    }
    // Spaces after a number run up to its delimiter.
    skipWhile([](char c) { return c == ' '; });
    endField();
    return numberValue(text);
  }

 private:
  char peek() { return atEnd() ? '\0' : static_cast<char>(source_.peek()); }
  char next() {
    const char c = peek();
    skip();
    return c;
  }
  void skip() { source_.ignore(); }
  template <class Pred>
  void skipWhile(Pred pred) {
    while (!atEnd() && pred(peek())) skip();
  }
  // A comma, or a carriage return with the line feed after it, ends a field.
  void endField() {
    if (peek() == ',') {
      skip();
    } else if (peek() == kCr) {
      skip();
      if (peek() == kLf) skip();
    }
  }

  // Decimal text with optional sign, point and exponent; anything that is
  // not a number reads as 0.
  static long numberValue(const std::string& text) {
    std::string_view t = text;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end == t.data() || !std::isfinite(value)) return 0;
    constexpr double kLimit = 2147483647.0;
    if (value > kLimit) return static_cast<long>(kLimit);
    if (value < -kLimit) return static_cast<long>(-kLimit);
    return std::lround(value);
  }

  std::istream& source_;
};

bool needsQuotes(std::string_view name) {
  const std::size_t first = name.find_first_not_of(" \t");
  return name.find_first_of(",\r") != std::string_view::npos ||
         (first != std::string_view::npos && name[first] == '"');
}

// A name as the reader takes it back: plain, or between double quotes when a
// comma or a carriage return would end it early or it begins with a quote.
// What no form can carry is left out: the end-of-file mark anywhere, and a
// double quote in a name that must be quoted.
std::string nameLine(std::string name) {
  std::erase(name, kEndOfFile);
  if (!needsQuotes(name)) return name;
  std::erase(name, '"');
  if (!needsQuotes(name)) return name;
  return '"' + name + '"';
}

}  // namespace

HighScores defaultTable() {
  HighScores table;
  constexpr std::array<long, kPlaces> kScores{10000, 8000, 6000, 5000, 2000};
  for (int place = 1; place <= kPlaces; ++place) {
    table.hiName(place) = "RIX";
    table.hiScore(place) = kScores[static_cast<std::size_t>(place - 1)];
  }
  return table;
}

std::string fileBytes(const HighScores& table) {
  std::string bytes;
  for (int place = 1; place <= kPlaces; ++place) {
    bytes += nameLine(table.hiName(place));
    bytes += "\r\n";
    bytes += platform::formatNumber(table.hiScore(place));
    bytes += "\r\n";
  }
  bytes += kEndOfFile;
  return bytes;
}

HighScores parseTable(std::string_view bytes, bool& complete) {
  std::istringstream in{std::string(bytes)};
  return readTable(in, complete);
}

HighScores readTable(std::istream& in, bool& complete) {
  FieldReader reader(in);
  HighScores table;
  complete = false;
  for (int place = 1; place <= kPlaces; ++place) {
    if (reader.atEnd()) return table;
    table.hiName(place) = reader.name();
    if (reader.atEnd()) return table;
    table.hiScore(place) = reader.score();
  }
  complete = true;
  return table;
}

}  // namespace scores
