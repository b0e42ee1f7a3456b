#pragma once

#include <array>
#include <cstddef>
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
  std::string str() const { return std::string(open()) + "}"; }
  // The object so far, without its closing brace.
  std::string_view open() const { return {buffer_.data(), used_}; }
  // Starts a new object; the room of the old one is kept for it.
  void clear() { used_ = 1; }

 private:
  // Room for `n` more characters after the ones used; returns where they go.
  char* room(std::size_t n);
  void key(std::string_view k);
  template <typename Ints>
  void addArray(std::string_view k, const Ints& values);

  // Grows and never shrinks; only its first used_ characters mean anything.
  std::string buffer_ = "{";
  std::size_t used_ = 1;
};

// A string as a JSON string literal, quotes included (NUL as \u0000, bytes
// above 127 as the Unicode look-alike of the PC character).
std::string jsonString(std::string_view s);

}  // namespace platform
