#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads the JSON lines of a --trace file back: one flat object a line whose
// values are numbers, strings, booleans or arrays of numbers.
namespace frontend_test {

struct TraceValue {
  enum class Kind { Number, String, Bool, Array, Null };
  Kind kind = Kind::Null;
  double number = 0;
  std::string text;
  bool flag = false;
  std::vector<double> items;
};

class TraceRecord {
 public:
  std::map<std::string, TraceValue> fields;

  bool has(const std::string& key) const { return fields.count(key) != 0; }
  // A missing or mistyped field gives 0, "" or an empty list, and the test
  // that looked at it fails on the value.
  double number(const std::string& key) const;
  long integer(const std::string& key) const { return static_cast<long>(number(key)); }
  std::string text(const std::string& key) const;
  bool flag(const std::string& key) const;
  std::vector<int> ints(const std::string& key) const;

  bool isEvent(std::string_view name) const { return text("event") == name; }
  bool isFrame(std::string_view scene) const { return has("frame") && text("scene") == scene; }
  bool isTick() const { return has("tick") && text("scene") == "play"; }
};

// Throws std::runtime_error naming the line when a line is not such an object.
std::vector<TraceRecord> readTrace(std::string_view text);

}  // namespace frontend_test
