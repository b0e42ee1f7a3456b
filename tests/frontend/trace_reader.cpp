/*
 * Turns a trace, one JSON object to a line, into records whose fields are looked up by key.
 * readTrace cuts the text into lines and gives each one that isn't empty to a new Parser, which
 * reads it from left to right and throws a runtime_error with the line's number at the first thing
 * it can't accept. Objects are flat: a value is a string, a number, true, false, null or an array
 * of numbers. The getters are lenient instead, and give zero, false or something empty for a
 * missing key or a value of another kind.
 */
#include "trace_reader.h"

#include <cstdlib>
#include <stdexcept>

namespace frontend_test {

namespace {

// Keeps only a view of the line, which must outlive the parser; the record returned owns its
// strings and may outlive both.
class Parser {
 public:
  Parser(std::string_view text, int line) : text_(text), line_(line) {}

  TraceRecord object() {
    TraceRecord record;
    expect('{');
    skipSpace();
    if (peek() == '}') {
      ++pos_;
      return record;
    }
    for (;;) {
      std::string key = string();
      expect(':');
      // A key given twice keeps its last value.
      record.fields[key] = value();
      skipSpace();
      if (peek() == ',') {
        // Another key must follow, so a comma just before the closing brace fails in string().
        ++pos_;
        continue;
      }
      expect('}');
      break;
    }
    skipSpace();
    if (pos_ != text_.size()) fail("text after the object");
    return record;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("trace line " + std::to_string(line_) + ": " + what + " in " +
                             std::string(text_));
  }
  // The end of the text reads as NUL, which matches nothing the grammar asks for, so a line cut
  // short fails like any wrong character.
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void skipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  void expect(char c) {
    skipSpace();
    if (peek() != c) fail(std::string("expected '") + c + "'");
    ++pos_;
  }

  // Four hex digits reach 0xFFFF at most, so three bytes are enough. For example, 0xE9 takes the
  // middle branch and becomes C3 A9.
  static void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string string() {
    expect('"');
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) fail("unterminated string");
      char c = text_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      char e = peek();
      // After a backslash that ends the text this steps past the end, but the NUL then falls to
      // the default case, which throws before the position is used again.
      ++pos_;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'u': {
          if (pos_ + 4 > text_.size()) fail("short \\u escape");
          std::string hex(text_.substr(pos_, 4));
          pos_ += 4;
          appendUtf8(out, static_cast<unsigned>(std::strtoul(hex.c_str(), nullptr, 16)));
          break;
        }
        default:
          fail("unknown escape");
      }
    }
  }

  double number() {
    skipSpace();
    std::size_t start = pos_;
    while (pos_ < text_.size() &&
           std::string_view("+-0123456789.eE").find(text_[pos_]) != std::string_view::npos) {
      ++pos_;
    }
    // value() sends whatever it doesn't recognise here, so a misspelt word ends in this error.
    if (start == pos_) fail("expected a value");
    // strtod needs a terminated string, which a view doesn't promise, hence the copy.
    return std::strtod(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr);
  }

  bool word(std::string_view w) {
    // Nothing is consumed on a mismatch, so value() can try one word after another. Only the start
    // is compared: "truex" matches, and the x left over fails in object().
    if (text_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }

  TraceValue value() {
    skipSpace();
    TraceValue v;
    char c = peek();
    if (c == '"') {
      v.kind = TraceValue::Kind::String;
      v.text = string();
    } else if (word("true")) {
      v.kind = TraceValue::Kind::Bool;
      v.flag = true;
    } else if (word("false")) {
      v.kind = TraceValue::Kind::Bool;
    } else if (word("null")) {
      v.kind = TraceValue::Kind::Null;
    } else if (c == '[') {
      ++pos_;
      v.kind = TraceValue::Kind::Array;
      skipSpace();
      if (peek() == ']') {
        ++pos_;
        return v;
      }
      for (;;) {
        // Going through number() is what keeps strings and nested arrays out.
        v.items.push_back(number());
        skipSpace();
        if (peek() == ',') {
          ++pos_;
          continue;
        }
        expect(']');
        break;
      }
    } else {
      v.kind = TraceValue::Kind::Number;
      v.number = number();
    }
    return v;
  }

  std::string_view text_;
  int line_;
  std::size_t pos_ = 0;
};

}  // namespace

double TraceRecord::number(const std::string& key) const {
  auto it = fields.find(key);
  // The kind is checked as well as the key, so the string "5" gives 0. A caller can't tell a
  // missing field from a real 0 here.
  return it != fields.end() && it->second.kind == TraceValue::Kind::Number ? it->second.number : 0;
}

std::string TraceRecord::text(const std::string& key) const {
  auto it = fields.find(key);
  return it != fields.end() && it->second.kind == TraceValue::Kind::String ? it->second.text : "";
}

bool TraceRecord::flag(const std::string& key) const {
  auto it = fields.find(key);
  return it != fields.end() && it->second.kind == TraceValue::Kind::Bool && it->second.flag;
}

std::vector<int> TraceRecord::ints(const std::string& key) const {
  std::vector<int> out;
  auto it = fields.find(key);
  if (it == fields.end() || it->second.kind != TraceValue::Kind::Array) return out;
  // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
  for (double d : it->second.items) out.push_back(static_cast<int>(d));
  return out;
}

std::vector<TraceRecord> readTrace(std::string_view text) {
  std::vector<TraceRecord> records;
  int line = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view one = text.substr(0, end);
    // A last line without a newline is taken whole, and the empty view then ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before empty lines are skipped, so the number in an error is the line's place in the
    // whole text.
    ++line;
    if (one.empty()) continue;
    records.push_back(Parser(one, line).object());
  }
  return records;
}

}  // namespace frontend_test
