#include "platform/key_buffer.h"

namespace platform {

bool KeyBuffer::push(std::string key) {
  // An empty text is no key at all; it would read back as "nothing typed".
  if (key.empty() || keys_.size() >= kCapacity) return false;
  keys_.push_back(std::move(key));
  return true;
}

std::string KeyBuffer::pop() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace platform
