#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace platform {

// The PC's type-ahead buffer: 15 keys, oldest first; a key typed into a full
// buffer is dropped.
class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;
  bool push(std::string key);  // false when dropped
  std::string pop();           // "" when empty
  void clear() { keys_.clear(); }
  std::size_t size() const { return keys_.size(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace platform
