#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One line of the --trace file: a JSON object built field by field.
namespace platform {

class TraceLine {
 public:
  TraceLine& add(std::string_view key, long value);
  TraceLine& add(std::string_view key, int value) { return add(key, static_cast<long>(value)); }
  TraceLine& add(std::string_view key, double value);
  TraceLine& add(std::string_view key, bool value);
  TraceLine& add(std::string_view key, std::string_view value);
  TraceLine& add(std::string_view key, const char* value) {
    return add(key, std::string_view(value));
  }
  TraceLine& add(std::string_view key, const std::array<int, 3>& values);
  TraceLine& add(std::string_view key, const std::vector<int>& values);
  // The finished object, without a line end.
  std::string str() const { return "{" + body_ + "}"; }

 private:
  void key(std::string_view k);
  std::string body_;
};

// A string as a JSON string literal, quotes included (NUL as \u0000, bytes
// above 127 as the Unicode look-alike of the PC character).
std::string jsonString(std::string_view s);

}  // namespace platform
